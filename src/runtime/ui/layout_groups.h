#pragma once

#include "runtime/ui/alignment.h"
#include "runtime/ui/layout.h"

namespace runtime {

/// Places the active children of its object, in their order, and anchors them to its top-left corner.
class LayoutGroup : public Layout {
public:
    static const Description description;

    /// Left, bottom, right, top.
    Vector4 padding() const { return padding_; }
    void SetPadding(Vector4 padding) { Change(padding_, padding); }
    Alignment childAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment) { Change(childAlignment_, alignment); }

    /// The length that holds all children and the padding.
    float NeededLength(Axis axis) const { return ContentLength(axis) + PaddingAlong(axis); }

protected:
    virtual float ContentLength(Axis axis) const = 0;

    std::vector<RectTransform*> Items() const;
    /// Inside the padding.
    float Room(Axis axis) const { return Along(rectTransform().size(), axis) - PaddingAlong(axis); }
    /// Where something of that length starts when it is aligned in the room, from the left or top edge.
    float AlignedStart(Axis axis, float length) const;
    static void Place(RectTransform& item, Axis axis, float start, float length);

private:
    float PaddingAlong(Axis axis) const;

    Vector4 padding_;
    Alignment childAlignment_ = Alignment::UpperLeft;
};

/// Lines its children up along one axis.
class LinearLayoutGroup : public LayoutGroup {
public:
    static const Description description;

    enum class ChildSize {
        Own,
        Preferred,
        Fill,  ///< Along the line, an equal share of the room; across it, all of the room.
    };

    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Change(spacing_, spacing); }
    ChildSize childWidth() const { return childWidth_; }
    void SetChildWidth(ChildSize size) { Change(childWidth_, size); }
    ChildSize childHeight() const { return childHeight_; }
    void SetChildHeight(ChildSize size) { Change(childHeight_, size); }

protected:
    explicit LinearLayoutGroup(Axis line) : line_(line) {}

private:
    void Apply(Axis axis) override;
    float ContentLength(Axis axis) const override;

    ChildSize SizeRule(Axis axis) const { return axis == Axis::Horizontal ? childWidth_ : childHeight_; }
    float WantedLength(RectTransform& item, Axis axis) const;

    const Axis line_;
    float spacing_ = 0;
    ChildSize childWidth_ = ChildSize::Own;
    ChildSize childHeight_ = ChildSize::Own;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    static const Description description;
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    static const Description description;
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

/// Puts its children into cells of one size, from the top-left corner.
class GridLayoutGroup final : public LayoutGroup {
public:
    static const Description description;

    enum class Constraint {
        Flexible,  ///< A line has as many cells as there is room for.
        FixedColumnCount,
        FixedRowCount,
    };

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { Change(cellSize_, size); }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { Change(spacing_, spacing); }
    /// The direction in which a line is filled before the next one begins.
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis) { Change(startAxis_, axis); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { Change(constraint_, constraint); }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count) { Change(constraintCount_, std::max(count, 1)); }

private:
    void Apply(Axis axis) override;
    float ContentLength(Axis axis) const override;

    /// The number of columns, or of rows, that so many items take. At least one.
    int CellsAlong(Axis axis, int items) const;

    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace runtime
