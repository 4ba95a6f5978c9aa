/*
 * Measures a step of a scrolling list, which should cost about the same however many rows the list
 * has and create no objects once its window is filled. The scrolling sets the content's position
 * and calls the view's handler directly, without running frames, so the step alone is timed.
 */
#include "measure.h"
#include "support/screen.h"
#include "ui/scrolling/scrollers.h"

using namespace runtime;

FIGURES(ScrollStep) {
    ScreenSandbox sandbox;
    const auto makeList = [&](int rows, int viewCount) -> UIScroller& {
        auto& view = sandbox.Place<ScrollView>({0, 0, 200, 100});
        // The list's fields are filled in while the view is inactive, so that it comes to life
        // complete.
        view.sceneObject().SetActive(false);
        auto& list = view.sceneObject().AddComponent<UIScroller>();
        list._movement = UIScroller::Arrangement::Vertical;
        list.viewCount = viewCount;
        list._content = view.content = &sandbox.PlaceRect({0, 0, 200, 100}, &view);
        list.itemTemplate = &sandbox.Place<UIScrollIndex>({0, 0, 200, 100}, &view).sceneObject();
        view.sceneObject().SetActive(true);
        list.Reset(rows);
        return list;
    };
    // Up and down 80 rows near the list's end, a row at a time.
    const auto scroll = [](UIScroller& list) {
        for (int step = 0; step < 20'000; ++step) {
            // The offset runs from 80 down to 0 and back every 160 steps. In a list of 100 rows
            // that leads from row 10 to row 90 and back.
            list._content->SetAnchoredPosition(
                -list.GetPosition(list.DataCount() - 10 - std::abs(step % 160 - 80)).xy() + Vector2{0, 8});
            list.GetComponent<ScrollView>()->onValueChanged({});
        }
    };
    // With a fixed window, and with one that fits the viewport.
    for (const int viewCount : {6, 0}) {
        UIScroller& longList = makeList(100'000, viewCount);
        UIScroller& shortList = makeList(100, viewCount);
        const int items = longList._content->childCount();
        const std::string window = viewCount ? "" : ", the window fitted to the view";
        Report("a scroll step in 100,000 rows against 100" + window,
               TimeRatio([&] { scroll(longList); }, [&] { scroll(shortList); }), 1.5);
        Report("objects created once the window is full" + window, longList._content->childCount() - items, 0);
    }
}
