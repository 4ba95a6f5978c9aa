/*
 * Checks the frame-rate meters and the canvas adjuster on a clock that the tests move themselves.
 * RunAt sets the pace of the frames, after which the tests read the alert count, the label or the
 * drawn pixels. The layer test sets screen sizes instead and reads the layout.
 */
#include "runtime/loop/loop.h"
#include "runtime/loop/screen.h"
#include "runtime/loop/time.h"
#include "runtime/ui/text.h"
#include "startup/screens/frame_rate.h"
#include "startup/screens/web_mobile_adjust.h"
#include "support/screen_test.h"

using namespace runtime;

namespace {

class Monitors : public ScreenTest {
protected:
    static void RunAt(int rate, int seconds) {
        for (int frame = 0; frame < rate * seconds; ++frame) {
            // The clock moves first, so the step sees a frame of this length: RunAt(10, 4) is 40
            // frames of 0.1 seconds.
            Time::Advance(1.0 / rate);
            Loop::Step();
        }
    }
};

TEST_F(Monitors, ALongLowRateAlertsTheScriptsOncePerArming) {
    Lua(R"(alerts = 0
           QX.GameLoop.luaFpsTipsCallBack:SetEntryFunction(function() alerts = alerts + 1 end)
           meter = Runtime.SceneObject("Meter"):AddComponent(Shell.ShowFPS)
           meter:SetPamer(15, 5, false))");
    RunAt(10, 4);
    // One second above 15 starts the count of 5 seconds over, so the four seconds before and after
    // do not add up.
    RunAt(20, 1);
    RunAt(10, 4);
    EXPECT_EQ(Lua("return alerts"), "0");
    RunAt(10, 14);
    EXPECT_EQ(Lua("meter:SetCheckState(true); return alerts"), "1");
    RunAt(10, 6);
    EXPECT_EQ(Lua("meter:SetPamer(15, 0, false); return alerts"), "2");
    RunAt(10, 6);
    EXPECT_EQ(Lua("return alerts"), "2");
}

TEST_F(Monitors, TheOneMeterDrawsItsLabelInTheCorner) {
    InstallFont();
    const Ref first = &Add<ShowFPS>(), second = &Add<ShowFPS>();
    // 1/32 is exact in binary, so the frame times add up without rounding.
    RunAt(32, 1);
    EXPECT_FALSE(second);
    EXPECT_THAT(SceneObject::Find("FrameRate/Label")->GetComponent<Text>()->text(), testing::MatchesRegex("fps:3[12]"));
    const auto isDrawn = [this] {
        return std::ranges::any_of(Shot()->GetPixels(0, 75, 100, 25), [](Color32 pixel) { return pixel.r > 128; });
    };
    EXPECT_TRUE(isDrawn());

    first->sceneObject().Destroy();
    RunFrames(2);
    EXPECT_FALSE(isDrawn());
    Add<ShowFPS>();
    EXPECT_TRUE(isDrawn());
}

TEST_F(Monitors, TheTextMonitorRefreshesOnceASecond) {
    auto& text = Place<Text>({0, 0, 50, 50});
    text.sceneObject().AddComponent<ShowFps>();
    RunFrames(25);
    EXPECT_EQ(text.text(), "50");
    RunAt(10, 1);
    EXPECT_EQ(text.text(), "10");
}

TEST_F(Monitors, TheLayersKeepThePortraitDesignOrFillATallerScreen) {
    auto& scaler = canvas.sceneObject().AddComponent<CanvasScaler>();
    RectTransform& layer = PlaceRect({});
    layer.SetName("TopLayer");
    const std::tuple<int, int, float, float> cases[] = {
        {1080, 1920, 0, 1280}, {1080, 2400, 0, 1600}, {1920, 1080, 1, 1280}};
    // On the upright screens the width decides: 1080 over 720 is a factor of 1.5, so 2400 becomes
    // 1600. The wide screen matches the height, and the layer keeps 720 by 1280.
    for (const auto& [width, height, match, layerHeight] : cases) {
        Screen::SetSize(width, height);
        canvas.sceneObject().AddComponent<WebMobileAdjust>();
        RunFrames();
        EXPECT_EQ(scaler.matchWidthOrHeight, match);
        EXPECT_EQ(layer.size(), (Vector2{720, layerHeight}));
    }
}

}  // namespace
