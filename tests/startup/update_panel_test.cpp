/*
 * Renders the update panel and finds the progress bar and its marker by colour alone. The fixture
 * builds the canvas and shows the panel; the test then sets a progress, takes a picture and
 * compares pixel columns.
 */
#include <algorithm>

#include "runtime/assets/resources.h"
#include "runtime/io/files.h"
#include "runtime/loop/screen.h"
#include "startup/update/ui_update.h"
#include "support/process.h"
#include "support/screen_test.h"

using namespace runtime;

namespace {

/// The sample's update panel, on a screen of the size that the sample is laid out for.
class UpdatePanel : public ScreenTest {
protected:
    static constexpr Color32 bar{0xF2, 0xB5, 0x44, 0xFF}, marker{0xF4, 0xF1, 0xE8, 0xFF};

    UpdatePanel() {
        files::CopyTree(Built("sample/package/resources"), package / "resources");
        Screen::SetSize(1334, 750);
        // The prefab comes from the resources copied above, so the copy has to run first.
        SceneObject::Instantiate(*Resources::Load<SceneObject>("StartPrefab/CanvasMain")).SetName("CanvasMain");
        UIUpdate::Instance().Show(nullptr);
    }

    /// The columns of the picture that show the colour, from the first to the last.
    static std::pair<int, int> ColumnsOf(const Texture& picture, Color32 color) {
        // A colour that is absent leaves first at the width and last at -1. The pair is then
        // reversed, and the ASSERT_LT checks in the test stop there.
        int first = picture.width(), last = -1;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.GetPixel(x, y) != color) continue;
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        return {first, last};
    }
};

TEST_F(UpdatePanel, TheMarkerStandsAtTheEndOfTheFilledBar) {
    for (const float fill : {0.3f, 0.7f, 1.0f}) {
        UIUpdate::Instance().SetSolveResProgress(fill, false);
        const auto picture = Shot();
        const auto [barStart, barEnd] = ColumnsOf(*picture, bar);
        const auto [markerLeft, markerRight] = ColumnsOf(*picture, marker);
        ASSERT_LT(barStart, barEnd) << fill;
        ASSERT_LT(markerLeft, markerRight) << fill;
        // The middle of the marker may miss the last bar column by 3 pixels: a marker on columns
        // 400 to 410 has its middle at 405, so a bar end from 402 to 408 passes.
        EXPECT_NEAR((markerLeft + markerRight) / 2.0, barEnd, 3) << fill;
    }
}

}  // namespace
