#pragma once

#include <deque>

#include "runtime/ui/scroll_view.h"

// Lists that show any number of rows through a few items, which they move and hand out again as the user scrolls.
// The scripts keep the rows, and fill an item whenever the reset-cell callback gives it to them.

class UIScroller;
class UIMultiScroller;

/// The part of an item that knows its row.
template <class Self, class Owner>
class ScrollItem : public runtime::Component {
public:
    using List = Owner;

    int Index();
    /// Also places the item, and names it "item1" for row 0.
    void SetIndex(int index);
    void SetScroller(Owner* scroller);

protected:
    runtime::Ref<Owner> _scroller;
    int _index = 0;
};

class UIScrollIndex final : public ScrollItem<UIScrollIndex, UIScroller> {
public:
    static const runtime::Description description;

    UIScrollIndex();
};

class UIMultiScrollIndex final : public ScrollItem<UIMultiScrollIndex, UIMultiScroller> {
public:
    static const runtime::Description description;

    UIMultiScrollIndex();

    /// For buttons in the item: insert a row after it, and delete its own.
    void OnButtonAddClick();
    void OnButtonDelClick();
};

/// Sits beside a scroll view whose content has its origin at the top-left corner of the first cell.
/// With a pitch of zero, or no room for a cell in a line, it shows nothing new.
template <class Self, class Item>
class RecyclingList : public runtime::Component {
public:
    enum class Arrangement { Horizontal, Vertical };
    using CellCallback = std::function<void(Item&)>;

    int DataCount();
    /// Resizes the content, and leaves the items as they are.
    void SetDataCount(int count);
    /// Back to the start. Rows that still have their item are not handed out again.
    void Reset(int dataCount_);
    /// For these two, an index outside the rows is logged and changes nothing.
    void AddItem(int index);
    void DelItem(int index);
    /// Calls it at once for every live item. Null is ignored.
    void RegisterResetCellHandle(CellCallback listner);

    runtime::Vector3 GetPosition(int i);
    /// The first line in view.
    int GetPosIndex();
    void DragScrollOnValueChange(runtime::Vector2 pos);
    void CreateItem(int index);
    void AddItemIntoPanel(int index);
    void DelItemFromPanel(int index);
    void HandleResetCell(Item* item);
    void UpdateTotalWidth();

    Arrangement _movement = Arrangement::Horizontal;
    /// The gap between two lines.
    int cellPadiding = 5;
    int cellWidth = 500;
    int cellHeight = 100;
    /// The lines that are kept alive. 0: as many as the scroll view's viewport holds, plus the one that a position
    /// between two lines half shows; worked out again when the viewport takes another size.
    int viewCount = 6;
    runtime::Ref<runtime::SceneObject> itemTemplate;
    runtime::Ref<runtime::RectTransform> _content;

protected:
    Item* LiveItem(int index) const;

private:
    void OnCreate() override;

    int PerLine() const;
    /// From line to line; zero for an unknown arrangement.
    int64_t Pitch() const;
    int64_t FirstRow() const;
    int64_t EndRow() const;
    /// The length of the window in lines, as `viewCount` and the viewport give it now.
    int64_t LinesInView() const;
    runtime::RectTransform& Content() const;
    /// Takes the matching items out of the live list, and gives them from the last to the first.
    std::vector<Item*> TakeLive(const std::function<bool(int)>& matches);
    void FillWindow();
    Item& SpareItem();
    void Park(Item& item);

    /// The first line of the window; -1 when there is none.
    int _index = -1;
    /// Its length in lines, as `LinesInView` gave it when the window was last moved.
    int64_t _viewLines = 0;
    std::vector<runtime::Ref<Item>> _itemList;
    int _dataCount = 0;
    /// Items that have left the window, still active; and those that `Reset` has parked, inactive.
    std::deque<runtime::Ref<Item>> _unUsedQueue, _lastUsedQueue;
    static constexpr size_t _lastMaxCount = 50;
    CellCallback onResetCell;
    runtime::Vector2 _startPosition;
    runtime::Ref<runtime::ScrollView> _mScrollView;
};

/// One cell to a line.
class UIScroller final : public RecyclingList<UIScroller, UIScrollIndex> {
public:
    static const runtime::Description description;
    static constexpr int maxPerLine = 1;

    UIScroller();

    /// Null when the row has no live item.
    runtime::SceneObject* FindGoByIndex(int index);
};

/// A grid.
class UIMultiScroller final : public RecyclingList<UIMultiScroller, UIMultiScrollIndex> {
public:
    static const runtime::Description description;

    UIMultiScroller();

    int maxPerLine = 5;

private:
    void OnStart() override;
};

extern template class ScrollItem<UIScrollIndex, UIScroller>;
extern template class ScrollItem<UIMultiScrollIndex, UIMultiScroller>;
extern template class RecyclingList<UIScroller, UIScrollIndex>;
extern template class RecyclingList<UIMultiScroller, UIMultiScrollIndex>;
