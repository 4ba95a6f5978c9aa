/*
 * Checks that layouts run only for what has changed, by counting the rebuilds over 100 frames of
 * 100 rows with ten cells each.
 */
#include "measure.h"
#include "runtime/ui/layout_groups.h"
#include "support/screen.h"

using namespace runtime;

FIGURES(LayoutAtRest) {
    ScreenSandbox sandbox;
    RectTransform* cell = nullptr;
    for (int index = 0; index < 100; ++index) {
        const auto& row = sandbox.Place<HorizontalLayoutGroup>({0, 0, 500, 20});
        for (int column = 0; column < 10; ++column) cell = &sandbox.PlaceRect({0, 0, 20, 20}, &row);
    }
    const auto runsOf = [&](int frames) {
        const int64_t before = Layout::rebuildCount();
        sandbox.RunFrames(frames);
        return static_cast<double>(Layout::rebuildCount() - before);
    };
    // The new rows are laid out here, which keeps their first layouts out of both figures.
    runsOf(1);
    Report("layouts run in 100 frames of an unchanged screen", runsOf(100), 0);
    cell->SetSizeDelta({30, 20});
    Report("layouts run for one changed cell in 100 rows", runsOf(100), 1);
}
