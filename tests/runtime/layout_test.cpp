/*
 * Checks where layout groups put the children of one box, 100 by 60, that starts with three
 * graphics 10, 20 and 30 wide. The first two tests add a group, change its settings and compare
 * the whole arrangement as text from Places, which runs a frame first so that the pending layout
 * is done. The third follows the height of the box and the number of layout runs instead.
 */
#include <fmt/core.h>

#include "runtime/ui/layout_groups.h"
#include "runtime/ui/text.h"
#include "support/fixtures.h"
#include "support/screen.h"

using namespace runtime;

class Layouts : public testing::Test, public ScreenSandbox {
protected:
    Layouts() {
        for (const float width : {10.f, 20.f, 30.f}) Place<Graphic>({0, 0, width, 10}, &box.transform());
    }

    /// After a frame, the active children as "left,top widthxheight" from the box's top-left corner.
    std::string Places() {
        RunFrames();
        std::string places;
        const Rect frame = RectTransform::Of(box).rect();
        for (const auto& child : box.children()) {
            if (!child->activeSelf()) continue;
            const Rect area = RectTransform::Of(*child).BoundsIn(box.transform());
            // In these rects y points up, so the distance from the top is the difference of the
            // upper edges.
            places +=
                fmt::format("{},{} {}x{}; ", area.x - frame.x, frame.max().y - area.max().y, area.width, area.height);
        }
        return places;
    }

    SceneObject& box = PlaceRect({0, 0, 100, 60}).sceneObject();
};

TEST_F(Layouts, ARowFollowsItsSettingsAndItsChildren) {
    auto& row = box.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(5);
    row.SetPadding({2, 4, 4, 6});
    EXPECT_EQ(Places(), "2,6 10x10; 17,6 20x10; 42,6 30x10; ");
    row.SetChildAlignment(Alignment::LowerRight);
    // Three widths and two gaps take 70, and the right padding ends the row at 96, so it starts at
    // 26.
    EXPECT_EQ(Places(), "26,46 10x10; 41,46 20x10; 66,46 30x10; ");
    box.children()[1]->SetActive(false);
    EXPECT_EQ(Places(), "51,46 10x10; 66,46 30x10; ");
    box.transform().GetChild(0).SetAsLastSibling();
    EXPECT_EQ(Places(), "51,46 30x10; 86,46 10x10; ");
    row.SetSpacing(4);
    row.SetChildWidth(LinearLayoutGroup::ChildSize::Fill);
    row.SetChildHeight(LinearLayoutGroup::ChildSize::Fill);
    // The width left after padding and spacing is shared: 100 - 2 - 4 - 4 = 90, so 45 for each of
    // the two active children.
    EXPECT_EQ(Places(), "2,6 45x50; 51,6 45x50; ");
}

TEST_F(Layouts, AGridFillsItsLinesByRoomOrByCount) {
    auto& grid = box.AddComponent<GridLayoutGroup>();
    grid.SetCellSize({45, 10});
    grid.SetSpacing({10, 5});
    EXPECT_EQ(Places(), "0,0 45x10; 55,0 45x10; 0,15 45x10; ");
    grid.SetStartAxis(Axis::Vertical);
    // A column has room for four cells, 4 * 10 + 3 * 5 = 55 of 60, so all three fit; a row held
    // only two, 45 + 10 + 45.
    EXPECT_EQ(Places(), "0,0 45x10; 0,15 45x10; 0,30 45x10; ");
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // No count is set, so this relies on a default of two columns; the first takes two cells
    // before the second gets one.
    EXPECT_EQ(Places(), "0,0 45x10; 0,15 45x10; 55,0 45x10; ");
}

TEST_F(Layouts, AFittedColumnGrowsWithAWrappedTextInOneRunAndThenRests) {
    InstallFont();
    auto& column = box.AddComponent<VerticalLayoutGroup>();
    column.SetChildWidth(LinearLayoutGroup::ChildSize::Fill);
    column.SetChildHeight(LinearLayoutGroup::ChildSize::Preferred);
    box.AddComponent<ContentFitter>().SetFitsHeight(true);
    Text& text = SceneObject::Create("Text", &box.transform()).AddComponent<Text>();
    text.SetText("one");
    RunFrames();
    const float line = RectTransform::Of(box).size().y;
    ASSERT_GT(line, 20);

    const int64_t runs = Layout::rebuildCount();
    text.SetText("one, another, more");
    RunFrames();
    EXPECT_NEAR(RectTransform::Of(box).size().y, 3 * line, 4);
    RunFrames(10);
    // One more run over eleven frames: the wrapped height reaches the box in that same run, and
    // the changed box does not set off another.
    EXPECT_EQ(Layout::rebuildCount(), runs + 1);
}
