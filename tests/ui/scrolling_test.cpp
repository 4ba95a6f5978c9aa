/*
 * Drives lists, grids, a pager and a carousel through a simulated screen and checks where they end
 * up. The fixture lays a content rect in a 100 by 100 view, both measured from the top left, so a
 * content position of (0, 80) means 80 pixels scrolled down. A list test configures its list,
 * calls Reset with a row count, moves the content and reads back which rows have items. Scripts
 * reach the same list through Lua globals that MakeList sets.
 */
#include <gmock/gmock.h>

#include "runtime/ui/image.h"
#include "support/screen_test.h"
#include "support/user.h"
#include "ui/scrolling/auto_scroll.h"
#include "ui/scrolling/scrollers.h"
#include "ui/scrolling/ui_scroll_rect.h"

using namespace runtime;

namespace {

class ScrollWidgets : public ScreenTest {
public:
    ScrollWidgets() {
        view.content = &content;
        view.inertia = false;
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({0, 1});
        content.SetPivot({0, 1});
        content.SetAnchoredPosition({});
    }

    /// Vertical, with a pitch of 25 and five lines alive. The scripts know it as `list`.
    template <class List, class Item>
    List& MakeList() {
        // The object is inactive while the fields are filled in, so the list becomes active with
        // its content, template and sizes in place.
        view.sceneObject().SetActive(false);
        auto& list = view.sceneObject().AddComponent<List>();
        list._movement = List::Arrangement::Vertical;
        list.cellWidth = list.cellHeight = 20;
        list.viewCount = 5;
        list._content = &content;
        list.itemTemplate = &Add<Item>().sceneObject();
        view.sceneObject().SetActive(true);
        // Lua cuts `...` to one value when another expression follows, so `list` takes the
        // argument and `filled` the 0. The handler then counts how often an item is given a row.
        Lua("list, filled = ..., 0; list:RegisterResetCellHandle(function() filled = filled + 1 end)",
            {ToValue(&list)});
        return list;
    }

    /// The rows of the active items in ascending order, as their names give them.
    std::vector<int> Rows() {
        RunFrames();
        std::vector<int> rows;
        for (const Transform* item : content.children()) {
            // A name holds a one-based number after its first four characters, so an 8 there is
            // row 7. Inactive items are spares that show no row.
            if (item->sceneObject().activeSelf()) rows.push_back(std::stoi(item->name().substr(4)) - 1);
        }
        std::ranges::sort(rows);
        return rows;
    }

    ScrollView& view = Place<Image>({0, 0, 100, 100}).sceneObject().AddComponent<ScrollView>();
    // Has to follow `view`, since members are initialized in the order of their declaration and
    // this one takes the view as its parent.
    RectTransform& content = PlaceRect({0, 0, 100, 100}, &view);
    User user{*this};
};

using testing::ElementsAre;

TEST_F(ScrollWidgets, AListMovesAFewItemsOverManyRows) {
    auto& list = MakeList<UIScroller, UIScrollIndex>();
    list.Reset(100'000);
    // 100,000 pitches of 25, less the gap of 5 after the last row.
    EXPECT_EQ(content.sizeDelta().y, 2'499'995);
    user.Drag({50, 10}, {0, 80});
    // 80 / 25 is 3.2, so row 3 is the first in view and five lines run to 7.
    EXPECT_THAT(Rows(), ElementsAre(3, 4, 5, 6, 7));
    EXPECT_EQ(list.FindGoByIndex(7)->transform().localPosition().y, -175);
    // Five fills at the reset and three for rows 5 to 7, which take over the items of rows 0 to 2.
    EXPECT_EQ(Lua("return filled, list:FindGoByIndex(2)"), "8 nil");
    EXPECT_EQ(content.childCount(), 5);
}

TEST_F(ScrollWidgets, AListWithoutAViewCountKeepsAliveTheLinesThatItsViewportHolds) {
    // The view is first `size`, then twice as long along the movement. A line is cell plus gap; a window holds the
    // lines that fit, and the one that a position between two lines half shows.
    const struct {
        int perLine;  // 0 for a list
        bool vertical;
        Vector2 size;
        int cell, gap, viewCount;
        // Both counts are the view's length over the pitch, rounded up, plus one, times the items
        // in a line: 90 / 33 gives 3 + 1 = 4, and doubled, 180 / 33 gives 6 + 1 = 7. A viewCount
        // above 0 replaces that sum, so 3 stays 3.
        int items, grown;
    } cases[] = {
        {0, true, {100, 100}, 20, 5, 0, 5, 9},  {0, true, {100, 90}, 30, 3, 0, 4, 7},
        {0, true, {100, 10}, 20, 5, 0, 2, 2},   {0, false, {100, 100}, 40, 10, 0, 3, 5},
        {0, true, {100, 100}, 20, 5, 3, 3, 3},  {3, true, {100, 100}, 20, 5, 0, 15, 27},
        {2, false, {90, 100}, 30, 0, 0, 8, 14},
    };
    for (const auto& [perLine, vertical, size, cell, gap, viewCount, items, grown] : cases) {
        auto& view = Place<Image>({0, 0, size.x, size.y}).sceneObject().AddComponent<ScrollView>();
        RectTransform& inside = PlaceRect({0, 0, size.x, size.y}, &view);
        inside.SetAnchorMin({0, 1});
        inside.SetAnchorMax({0, 1});
        inside.SetPivot({0, 1});
        inside.SetAnchoredPosition({});
        view.content = &inside;
        const auto fill = [&]<class List, class Item>(List& list) {
            list._movement = vertical ? List::Arrangement::Vertical : List::Arrangement::Horizontal;
            list.cellWidth = list.cellHeight = cell;
            list.cellPadiding = gap;
            list.viewCount = viewCount;
            list._content = &inside;
            list.itemTemplate = &Add<Item>().sceneObject();
            view.sceneObject().SetActive(true);
            list.Reset(1000);
        };
        view.sceneObject().SetActive(false);
        if (perLine == 0) {
            // Item appears in no parameter and cannot be deduced, so the types are passed by
            // calling operator() explicitly.
            fill.operator()<UIScroller, UIScrollIndex>(view.sceneObject().AddComponent<UIScroller>());
        } else {
            auto& grid = view.sceneObject().AddComponent<UIMultiScroller>();
            grid.maxPerLine = perLine;
            fill.operator()<UIMultiScroller, UIMultiScrollIndex>(grid);
        }
        RunFrames();
        const auto what = testing::Message()
                          << perLine << " a line, " << size.x << "x" << size.y << ", cell " << cell << ", gap " << gap;
        EXPECT_EQ(inside.childCount(), items) << what;
        RectTransform::Of(view.sceneObject())
            .SetSizeDelta(vertical ? Vector2{size.x, size.y * 2} : Vector2{size.x * 2, size.y});
        RunFrames();
        EXPECT_EQ(inside.childCount(), grown) << what << ", grown";
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(ScrollWidgets, AddingAndDeletingLeavesOneItemToEachRowInView) {
    auto& list = MakeList<UIScroller, UIScrollIndex>();
    list.Reset(50);
    content.SetAnchoredPosition({0, 125});
    RunFrames();
    for (const int row : {1, 7, 40}) {
        // The view starts at row 5. Deleting row 1 turns 5 to 9 into 4 to 8, and a new 9 fills the
        // window; deleting 7 closes the gap inside it; deleting 40 touches no live item.
        list.DelItem(row);
        EXPECT_THAT(Rows(), ElementsAre(4, 5, 6, 7, 8, 9)) << row;
    }
    list.AddItem(6);
    EXPECT_THAT(Rows(), ElementsAre(4, 5, 6, 7, 8, 9, 10));
    // The live rows 4 to 10 are renumbered 5 to 11, and the new row 0 gets an item although it
    // lies above the view.
    list.AddItem(0);
    EXPECT_THAT(Rows(), ElementsAre(0, 5, 6, 7, 8, 9, 10, 11));
    // With 49 rows, 50 is beyond the end even for appending, and 49 is one past the last row that
    // can be deleted.
    list.AddItem(50);
    list.DelItem(49);
    EXPECT_EQ(list.DataCount(), 49);
    EXPECT_EQ(CountLogged("添加错误:50") + CountLogged("删除错误:49"), 2);
}

TEST_F(ScrollWidgets, AResetKeepsWhatItCanAndLeavesNoOldRowShowing) {
    auto& grid = MakeList<UIMultiScroller, UIMultiScrollIndex>();
    grid.maxPerLine = 12;
    grid.Reset(61);
    // 61 items at 12 a line need 6 lines: 6 * 25 - 5.
    EXPECT_EQ(content.sizeDelta().y, 145);
    EXPECT_EQ(grid.GetPosition(14), (Vector3{40, -25, 0}));
    grid.Reset(61);
    EXPECT_EQ(Lua("return filled"), "60");
    grid.Reset(2);
    EXPECT_THAT(Rows(), ElementsAre(0, 1));
    // The two shown items and fifty inactive ones remain of the sixty.
    EXPECT_EQ(content.childCount(), 52);

    grid.Reset(61);
    content.SetAnchoredPosition({0, 40});
    RunFrames();
    grid.Reset(1);
    EXPECT_THAT(Rows(), ElementsAre(0));
}

TEST_F(ScrollWidgets, AListSurvivesBadSizesAndCallbacksThatChangeIt) {
    auto& grid = MakeList<UIMultiScroller, UIMultiScrollIndex>();
    grid.maxPerLine = 0;
    grid.Reset(9);
    grid.maxPerLine = 2;
    // Makes the pitch 20 - 20 = 0, which no position can be divided by, just as no index can be
    // divided by the 0 a line above.
    grid.cellPadiding = -20;
    grid.Reset(9);
    EXPECT_THAT(Rows(), ElementsAre());
    grid.cellPadiding = 5;
    // The inner Reset runs while the outer one is still filling, so the outer one must not go on
    // to rows 4 to 8 afterwards.
    Lua("list:RegisterResetCellHandle(function(item) if item.Index == 3 then list:Reset(2) end end); list:Reset(9)");
    EXPECT_THAT(Rows(), ElementsAre(0, 1));
    Lua("list:RegisterResetCellHandle(function(item) item.sceneObject:DestroyImmediate() end); list:Reset(9)");
    EXPECT_THAT(Rows(), ElementsAre());
    EXPECT_EQ(Errors(), "");
}

TEST_F(ScrollWidgets, APatchCanNarrowTheWindowOfOneKindOfList) {
    auto& list = MakeList<UIScroller, UIScrollIndex>();
    auto& grid = MakeList<UIMultiScroller, UIMultiScrollIndex>();
    grid.maxPerLine = 1;
    // Both lists share one content, so Rows() mixes them. EndRow is exclusive: 2 leaves rows 0 and
    // 1 to the UIScroller, while the grid keeps 0 to 4.
    Lua(R"(Shell.Override("UIScroller", "EndRow", function(self) return 2 end))");
    list.Reset(50);
    grid.Reset(50);
    EXPECT_THAT(Rows(), ElementsAre(0, 0, 1, 1, 2, 3, 4));
}

TEST_F(ScrollWidgets, PagesSnapInTheDirectionOfTheDrag) {
    content.SetSizeDelta({500, 100});
    auto& pager = view.sceneObject().AddComponent<UIScrollRect>();
    std::vector<int> told;
    pager.OnChangeHandle = [&](int page) { told.push_back(page); };
    // Five pages of 100 leave 400 to scroll, with stops 0.25 apart. A sideways drag of 2 turns no
    // page, yet 20, just 0.05 of the way, goes on to 0.25. From there 260 reaches 0.9 and goes on
    // to 1, and 180 back gives 0.55 and falls to 0.5.
    const std::pair<Vector2, float> cases[] = {{{-2, 20}, 0}, {{-20, 0}, 0.25f}, {{-260, 0}, 1}, {{180, 0}, 0.5f}};
    for (const auto& [drag, stop] : cases) {
        user.Drag({50, 50}, drag, 1);
        RunSeconds(3);
        EXPECT_NEAR(view.horizontalNormalizedPosition(), stop, 0.001) << drag.x;
    }
    EXPECT_THROW(pager.SetPages(2'000'000'000), std::length_error);
    // The five calls from here and the drag after them add a single 0 to what the handler is told.
    pager.SetPages(2);
    pager.SetNext();
    pager.SetPrev();
    pager.SetPrev();
    pager.SetPages(0);
    user.Drag({50, 50}, {-50, 0});
    EXPECT_THAT(told, ElementsAre(0, 1, 4, 2, 0));
}

TEST_F(ScrollWidgets, VerticalPagesStartAtTheTopAndTurnDownwards) {
    content.SetSizeDelta({100, 300});
    view.horizontal = false;
    auto& pager = view.sceneObject().AddComponent<UIScrollRect>();
    pager.page = {1, 0.5f, 0};
    RunFrames();
    // Position 1 is the top. Moving 30 of the 200 that can scroll gives 0.85, which is nearer to
    // 1, but the direction decides for 0.5.
    user.Drag({50, 50}, {0, 30}, 1);
    RunSeconds(3);
    EXPECT_NEAR(view.verticalNormalizedPosition(), 0.5f, 0.001);
    pager.Reset();
    EXPECT_NEAR(view.verticalNormalizedPosition(), 1, 0.001);
}

TEST_F(ScrollWidgets, ACarouselGoesRoundInEachDirection) {
    using Direction = AutoScroll::ScrollDir;
    auto& grid = content.sceneObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({40, 40});
    content.SetSizeDelta({300, 300});
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) PlaceRect({}, &content).SetName(name);
    auto& carousel = view.sceneObject().AddComponent<AutoScroll>();
    RunFrames();
    carousel.step = 2;
    // A step of 2 that crosses 100 shifts the content by a cell of 40 and carries two children to
    // the other end: 99 + 2 - 40 = 61, with c now first. Each case starts from the child order
    // that the previous one left. The last, -110 + 2 = -108, crosses nothing.
    const std::tuple<Direction, Vector2, Vector2, const char*> cases[] = {
        {Direction::BottomToTop, {0, 99}, {0, 61}, "c"},
        {Direction::RightToLeft, {-99, 0}, {-61, 0}, "e"},
        {Direction::TopToBottom, {0, 101}, {0, 139}, "c"},
        {Direction::LeftToRight, {-101, 0}, {-139, 0}, "a"},
        {Direction::LeftToRight, {-110, 0}, {-108, 0}, "a"}};
    for (const auto& [direction, from, to, first] : cases) {
        carousel.AutoScrollDir = direction;
        content.SetAnchoredPosition(from);
        RunFrames();
        EXPECT_EQ(content.anchoredPosition(), to);
        EXPECT_EQ(content.GetChild(0).name(), first);
    }
}

TEST_F(ScrollWidgets, ACarouselRestsUntilThePointerHasBeenAwayForASecond) {
    auto& carousel = view.sceneObject().AddComponent<AutoScroll>();
    // The pointer leaves once and returns. If that leaving still counted, its second would run out
    // during the two seconds of rest, and the carousel would be moving too early.
    for (const float x : {50, 150, 50}) user.MoveTo({x, 50});
    RunSeconds(2);
    user.MoveTo({150, 50});
    RunSeconds(0.8);
    EXPECT_FALSE(carousel.isScroll());
    RunSeconds(0.4);
    EXPECT_TRUE(carousel.isScroll());
    EXPECT_FALSE(view.enabled());
}

}  // namespace
