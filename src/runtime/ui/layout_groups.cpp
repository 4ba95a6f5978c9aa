/*
 * Places the children of a group in a row, a column or a grid. `Layout` calls `Apply` for the
 * width and then for the height; it aligns the content in the room inside the padding and passes
 * the items on to `Place`. No positions are kept between calls: lengths are read from the items
 * anew, so the second pass sees the widths that the first has set. An outer group or a fitter
 * learns a group's need through `ContentLength`.
 */
#include "runtime/ui/layout_groups.h"

#include <algorithm>

#include "runtime/base/class_info.h"

namespace runtime {

const Description LayoutGroup::description =
    Describe<LayoutGroup, Layout>("Runtime.LayoutGroup")
        .Field("padding", &LayoutGroup::padding, &LayoutGroup::SetPadding)
        .Field("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::SetChildAlignment);

std::vector<RectTransform*> LayoutGroup::Items() const {
    std::vector<RectTransform*> items;
    for (const auto& child : sceneObject().children()) {
        auto* rect = dynamic_cast<RectTransform*>(&child->transform());
        if (rect && child->activeSelf()) items.push_back(rect);
    }
    return items;
}

float LayoutGroup::AlignedStart(Axis axis, float length) const {
    const float edge = axis == Axis::Horizontal ? padding_.x : padding_.w;
    // A length of 80 in a room of 200, with half of the spare room before it, starts 60 past the
    // edge.
    return edge + (Room(axis) - length) * Along(SpareRoomBefore(childAlignment_), axis);
}

void LayoutGroup::Place(RectTransform& item, Axis axis, float start, float length) {
    // Read before the anchors move, since the size of an item that stretches depends on them. The
    // other axis keeps this size.
    Vector2 size = item.size();
    Along(size, axis) = length;
    item.SetAnchorMin({0, 1});
    item.SetAnchorMax({0, 1});
    item.SetSizeDelta(size);

    Vector2 position = item.anchoredPosition();
    const Vector2 pivot = item.pivot();
    // Positions count upwards, but `start` counts down from the top. A start of 10, a length of 40
    // and a pivot of 0.25 give -10 - 30 = -40.
    Along(position, axis) = axis == Axis::Horizontal ? start + length * pivot.x : -start - length * (1 - pivot.y);
    item.SetAnchoredPosition(position);
}

float LayoutGroup::PaddingAlong(Axis axis) const {
    return axis == Axis::Horizontal ? padding_.x + padding_.z : padding_.y + padding_.w;
}

// Rows and columns.

const Description LinearLayoutGroup::description =
    Describe<LinearLayoutGroup, LayoutGroup>("Runtime.LinearLayoutGroup")
        .Field("spacing", &LinearLayoutGroup::spacing, &LinearLayoutGroup::SetSpacing)
        .Field("childWidth", &LinearLayoutGroup::childWidth, &LinearLayoutGroup::SetChildWidth)
        .Field("childHeight", &LinearLayoutGroup::childHeight, &LinearLayoutGroup::SetChildHeight);
const Description HorizontalLayoutGroup::description =
    Describe<HorizontalLayoutGroup, LinearLayoutGroup>("Runtime.HorizontalLayoutGroup");
const Description VerticalLayoutGroup::description =
    Describe<VerticalLayoutGroup, LinearLayoutGroup>("Runtime.VerticalLayoutGroup");

float LinearLayoutGroup::WantedLength(RectTransform& item, Axis axis) const {
    // `Fill` asks for the preferred length here, because its share comes from the room, which may
    // itself be sized by this answer.
    return SizeRule(axis) == ChildSize::Own ? Along(item.size(), axis) : PreferredLength(item, axis);
}

float LinearLayoutGroup::ContentLength(Axis axis) const {
    const std::vector<RectTransform*> items = Items();
    float sum = 0, longest = 0;
    for (RectTransform* item : items) {
        const float length = WantedLength(*item, axis);
        sum += length + spacing_;
        longest = std::max(longest, length);
    }
    // Items of 50, 30 and 20 with a spacing of 5 need 110 along the line and 50 across it. Without
    // items the result is 0, not a negative spacing.
    return axis == line_ && !items.empty() ? sum - spacing_ : longest;
}

void LinearLayoutGroup::Apply(Axis axis) {
    const std::vector<RectTransform*> items = Items();
    const bool fills = SizeRule(axis) == ChildSize::Fill;
    if (axis != line_) {
        for (RectTransform* item : items) {
            const float length = fills ? Room(axis) : WantedLength(*item, axis);
            Place(*item, axis, AlignedStart(axis, length), length);
        }
        return;
    }

    float start = AlignedStart(axis, fills ? Room(axis) : ContentLength(axis));
    for (RectTransform* item : items) {
        // Three items in a room of 320 with a spacing of 10 get 330 / 3 - 10 = 100 each.
        const float length = fills ? (Room(axis) + spacing_) / items.size() - spacing_ : WantedLength(*item, axis);
        Place(*item, axis, start, length);
        start += length + spacing_;
    }
}

// Grids.

const Description GridLayoutGroup::description =
    Describe<GridLayoutGroup, LayoutGroup>("Runtime.GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::SetCellSize)
        .Field("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::SetSpacing)
        .Field("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::SetStartAxis)
        .Field("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::SetConstraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::SetConstraintCount);

int GridLayoutGroup::CellsAlong(Axis axis, int items) const {
    if (items == 0) return 1;
    const Axis fixed = constraint_ == Constraint::FixedColumnCount ? Axis::Horizontal : Axis::Vertical;
    const Axis limited = constraint_ == Constraint::Flexible ? startAxis_ : fixed;
    // The small allowance keeps a cell that fits exactly from being lost to rounding.
    const float fitting = (Room(limited) + Along(spacing_, limited) + 0.001f) / Along(cellSize_ + spacing_, limited);
    const float limit = constraint_ == Constraint::Flexible ? fitting : constraintCount_;
    // Capped before the cast, so a huge limit gives no more cells than there are items. A room
    // smaller than one cell still gets one.
    const int cells = limit >= 1 ? static_cast<int>(std::min<float>(limit, items)) : 1;
    // Along the other axis the lines are counted, rounded up: 10 items in 4 columns take (10 + 3)
    // / 4 = 3 rows.
    return (axis == Axis::Horizontal) == (limited == Axis::Horizontal) ? cells : (items + cells - 1) / cells;
}

float GridLayoutGroup::ContentLength(Axis axis) const {
    const int items = static_cast<int>(Items().size());
    return items == 0 ? 0 : CellsAlong(axis, items) * Along(cellSize_ + spacing_, axis) - Along(spacing_, axis);
}

void GridLayoutGroup::Apply(Axis pass) {
    const std::vector<RectTransform*> items = Items();
    const int count = static_cast<int>(items.size());
    const int perLine = CellsAlong(startAxis_, count);
    // The number of columns may depend on the height, so the second pass places along both axes.
    for (const Axis axis : axes) {
        const float start = AlignedStart(axis, ContentLength(axis));
        for (int index = 0; index < count; ++index) {
            const int cell = axis == startAxis_ ? index % perLine : index / perLine;
            Place(*items[index], axis, start + cell * Along(cellSize_ + spacing_, axis), Along(cellSize_, axis));
        }
        if (axis == pass) break;
    }
}

}  // namespace runtime
