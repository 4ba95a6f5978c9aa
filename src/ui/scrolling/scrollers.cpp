/*
 * Shows a long list through a few items, by keeping items for a window of rows that follows the
 * content's position. A scroll event reaches `DragScrollOnValueChange`, which works out the first
 * line, puts items outside the new window into `_unUsedQueue` and has `FillWindow` give the rows
 * without an item to `CreateItem`; that takes a spare or cloned item, places it and passes it to
 * the callback. `Reset` goes the same way after forgetting the window, whereas adding and deleting
 * renumber the live items in place. `OnCreate` must run before `Reset`, since it stores the start
 * position.
 */
#include "ui/scrolling/scrollers.h"

#include <algorithm>
#include <limits>

#include "core/logging/debuger.h"
#include "core/logging/debugger.h"
#include "script/override.h"
#include "ui/relays/relay.h"
#include "ui/required.h"

using namespace runtime;

namespace {

void LogMisuse(const UIScroller&, const std::string& line) { Debugger::LogError(line); }
void LogMisuse(const UIMultiScroller&, const std::string& line) { Engine::Debuger::LogError(line); }

/// The first that has not been destroyed; null when there is none.
template <class Item>
Item* Dequeue(std::deque<Ref<Item>>& queue) {
    Item* item = nullptr;
    for (; !item && !queue.empty(); queue.pop_front()) item = queue.front();
    return item;
}

template <class List>
Describe<List, Component> DescribeList(const char* name) {
    return Describe<List, Component>(name)
        .HiddenField("_movement", &List::_movement)
        .HiddenField("cellPadiding", &List::cellPadiding)
        .HiddenField("cellWidth", &List::cellWidth)
        .HiddenField("cellHeight", &List::cellHeight)
        .HiddenField("viewCount", &List::viewCount)
        .HiddenField("itemTemplate", &List::itemTemplate)
        .HiddenField("_content", &List::_content);
}

}  // namespace

// Items.

template <class Self, class Owner>
int ScrollItem<Self, Owner>::Index() {
    OVERRIDABLE(Index);
    return _index;
}

template <class Self, class Owner>
void ScrollItem<Self, Owner>::SetIndex(int index) {
    OVERRIDABLE(SetIndex, index);
    _index = index;
    transform().SetLocalPosition(Required(_scroller, "the item's Scroller").GetPosition(index));
    SetName("item" + std::to_string(int64_t{index} + 1));
}

template <class Self, class Owner>
void ScrollItem<Self, Owner>::SetScroller(Owner* scroller) {
    OVERRIDABLE(SetScroller, scroller);
    _scroller = scroller;
}

const Description UIScrollIndex::description = Describe<UIScrollIndex, Component>("UIScrollIndex");

UIScrollIndex::UIScrollIndex() { OVERRIDABLE_NEW(UIScrollIndex); }

const Description UIMultiScrollIndex::description = Describe<UIMultiScrollIndex, Component>("UIMultiScrollIndex");

UIMultiScrollIndex::UIMultiScrollIndex() { OVERRIDABLE_NEW(UIMultiScrollIndex); }

void UIMultiScrollIndex::OnButtonAddClick() {
    OVERRIDABLE(OnButtonAddClick);
    Required(_scroller, "the item's Scroller").AddItem(Index() + 1);
}

void UIMultiScrollIndex::OnButtonDelClick() {
    OVERRIDABLE(OnButtonDelClick);
    Required(_scroller, "the item's Scroller").DelItem(Index());
}

// Geometry.

template <class Self, class Item>
RectTransform& RecyclingList<Self, Item>::Content() const {
    OVERRIDABLE(Content);
    return Required(_content, "the scroller's _content");
}

template <class Self, class Item>
int RecyclingList<Self, Item>::PerLine() const {
    OVERRIDABLE(PerLine);
    return static_cast<const Self*>(this)->maxPerLine;
}

template <class Self, class Item>
int64_t RecyclingList<Self, Item>::FirstRow() const {
    OVERRIDABLE(FirstRow);
    return int64_t{_index} * PerLine();
}

template <class Self, class Item>
int64_t RecyclingList<Self, Item>::EndRow() const {
    OVERRIDABLE(EndRow);
    return (int64_t{_index} + _viewLines) * PerLine();
}

template <class Self, class Item>
int64_t RecyclingList<Self, Item>::LinesInView() const {
    OVERRIDABLE(LinesInView);
    if (viewCount != 0 || !_mScrollView || Pitch() == 0) return viewCount;
    // In the viewport's own units, which the content shares; a scale on the way to the screen, such as that of a
    // panel that grows as it opens, changes nothing.
    const Vector2 size =
        (_mScrollView->viewport ? *_mScrollView->viewport : RectTransform::Of(_mScrollView->sceneObject())).size();
    const double length = _movement == Arrangement::Vertical ? size.y : size.x;
    // A viewport of 500 and a pitch of 105 span 4.76 lines, which gives 5 and one more, so 6.
    const double lines = std::ceil(length / static_cast<double>(Pitch())) + 1;
    return lines > 0 ? static_cast<int64_t>(std::min<double>(lines, std::numeric_limits<int>::max())) : 0;
}

template <class Self, class Item>
int64_t RecyclingList<Self, Item>::Pitch() const {
    OVERRIDABLE(Pitch);
    if (_movement == Arrangement::Vertical) return int64_t{cellHeight} + cellPadiding;
    return _movement == Arrangement::Horizontal ? int64_t{cellWidth} + cellPadiding : 0;
}

template <class Self, class Item>
Vector3 RecyclingList<Self, Item>::GetPosition(int i) {
    OVERRIDABLE(GetPosition, i);
    if (PerLine() < 1) return {};
    const float along = i / PerLine() * Pitch();
    const float place = i % PerLine();
    if (_movement == Arrangement::Vertical) return {place * cellWidth, -along, 0};
    if (_movement == Arrangement::Horizontal) return {along, -place * (int64_t{cellHeight} + cellPadiding), 0};
    return {};
}

template <class Self, class Item>
int RecyclingList<Self, Item>::GetPosIndex() {
    OVERRIDABLE(GetPosIndex);
    if (Pitch() == 0) return 0;
    const Vector2 offset = Content().anchoredPosition();
    const float line = std::floor((_movement == Arrangement::Vertical ? offset.y : -offset.x) / Pitch());
    // Converting a NaN or a float beyond the int range would be undefined, so both are dealt with
    // first.
    return std::isnan(line) ? 0 : static_cast<int>(std::clamp(line, -2e9f, 2e9f));
}

template <class Self, class Item>
void RecyclingList<Self, Item>::UpdateTotalWidth() {
    OVERRIDABLE(UpdateTotalWidth);
    if (PerLine() < 1 || Pitch() == 0) return;
    // Twelve rows at five to a line need 3 lines; with a pitch of 105 and a gap of 5 that is 310,
    // as no gap follows the last line.
    const double lines = std::ceil(static_cast<double>(_dataCount) / PerLine());
    Vector2 size = Content().sizeDelta();
    (_movement == Arrangement::Vertical ? size.y : size.x) = lines * Pitch() - cellPadiding;
    Content().SetSizeDelta(size);
}

// The window.

template <class Self, class Item>
void RecyclingList<Self, Item>::OnCreate() {
    OVERRIDABLE(OnCreate);
    _startPosition = Content().anchoredPosition();
    _mScrollView = &Required(GetComponent<ScrollView>(), "the scroller's ScrollView");
    // Removes the listeners added earlier, so code that wants the same event has to add its own
    // after this.
    _mScrollView->onValueChanged.Clear();
    _mScrollView->onValueChanged.Add([self = Ref<RecyclingList>(this)](Vector2 pos) {
        if (self) self->DragScrollOnValueChange(pos);
    });
}

template <class Self, class Item>
void RecyclingList<Self, Item>::DragScrollOnValueChange(Vector2 pos) {
    OVERRIDABLE(DragScrollOnValueChange, pos);
    if (PerLine() < 1 || Pitch() == 0) return;
    const int line = std::is_same_v<Self, UIScroller> ? std::max(GetPosIndex(), 0) : GetPosIndex();
    const int64_t lines = LinesInView();
    // The viewport may have taken another size with the first line unchanged.
    if (line < 0 || (line == _index && lines == _viewLines)) return;
    _index = line;
    _viewLines = lines;
    for (Item* item : TakeLive([&](int row) { return row < FirstRow() || row >= EndRow(); }))
        _unUsedQueue.emplace_back(item);
    FillWindow();
}

template <class Self, class Item>
void RecyclingList<Self, Item>::FillWindow() {
    OVERRIDABLE(FillWindow);
    // The bounds are read anew each time, since the callback may change the list.
    for (int64_t row = std::max<int64_t>(FirstRow(), 0); row < EndRow() && row < _dataCount && !IsDestroyed(); ++row) {
        if (!LiveItem(row)) CreateItem(row);
    }
}

template <class Self, class Item>
Item* RecyclingList<Self, Item>::LiveItem(int index) const {
    OVERRIDABLE(LiveItem, index);
    // By position, since a script that overrides `Index` may change the list.
    for (size_t place = 0; place < _itemList.size(); ++place) {
        if (Item* item = _itemList[place]; item && item->Index() == index) return item;
    }
    return nullptr;
}

template <class Self, class Item>
std::vector<Item*> RecyclingList<Self, Item>::TakeLive(const std::function<bool(int)>& matches) {
    OVERRIDABLE(TakeLive, matches);
    std::vector<Item*> taken;
    // Walks the detached old list while the survivors are added to the fresh one in their old
    // order. Entries whose item has been destroyed drop out here.
    for (Item* item : std::exchange(_itemList, {})) {
        if (!item) continue;
        if (matches(item->Index())) {
            taken.push_back(item);
        } else {
            _itemList.emplace_back(item);
        }
    }
    std::ranges::reverse(taken);
    return taken;
}

template <class Self, class Item>
Item& RecyclingList<Self, Item>::SpareItem() {
    OVERRIDABLE(SpareItem);
    // Items just out of the window come first, as they are still active; parked ones have to be
    // switched on again, and cloning is the last resort.
    if (Item* item = Dequeue(_unUsedQueue)) return *item;
    if (Item* item = Dequeue(_lastUsedQueue)) {
        item->sceneObject().SetActive(true);
        return *item;
    }
    const SceneObject& original = Required(itemTemplate, "the scroller's itemTemplate");
    // Tested on the template, so that a wrong one throws before a copy has been put into the
    // content.
    Required(original.GetComponent<Item>(), "the index component of the scroller's itemTemplate");
    SceneObject& object = SceneObject::Instantiate(original, &Content());
    object.SetActive(true);
    object.SetLayer(Content().sceneObject().layer());
    object.transform().SetLocalRotation({});
    object.transform().SetLocalScale({1, 1, 1});
    return Required(object.GetComponent<Item>(), "the item's index component");
}

template <class Self, class Item>
void RecyclingList<Self, Item>::CreateItem(int index) {
    OVERRIDABLE(CreateItem, index);
    Item& item = SpareItem();
    // `SetIndex` asks the scroller for the position, so this comes first.
    item.SetScroller(static_cast<Self*>(this));
    item.SetIndex(index);
    // Listed first, so that a callback that fails or changes the list does not lose the item.
    _itemList.emplace_back(&item);
    HandleResetCell(&item);
}

template <class Self, class Item>
void RecyclingList<Self, Item>::HandleResetCell(Item* item) {
    OVERRIDABLE(HandleResetCell, item);
    if (item) Guarded([&] { Relay(onResetCell, *item); });
}

template <class Self, class Item>
void RecyclingList<Self, Item>::RegisterResetCellHandle(CellCallback listner) {
    OVERRIDABLE(RegisterResetCellHandle, listner);
    if (!listner) return;
    for (Item* item : std::vector(_itemList)) {
        if (item) listner(*item);
    }
    // Stored last: if the listener throws, the earlier callback stays registered, and items
    // created during the loop still go to that one.
    onResetCell = std::move(listner);
}

// Changing the rows.

template <class Self, class Item>
int RecyclingList<Self, Item>::DataCount() {
    OVERRIDABLE(DataCount);
    return _dataCount;
}

template <class Self, class Item>
void RecyclingList<Self, Item>::SetDataCount(int count) {
    OVERRIDABLE(SetDataCount, count);
    _dataCount = count;
    UpdateTotalWidth();
}

template <class Self, class Item>
void RecyclingList<Self, Item>::Reset(int dataCount_) {
    OVERRIDABLE(Reset, dataCount_);
    Content().SetAnchoredPosition(_startPosition);
    SetDataCount(dataCount_);
    // A line that passes the checks is never -1, so `DragScrollOnValueChange` below cannot take
    // the window for unchanged.
    _index = -1;
    for (Item* item : TakeLive([&](int row) { return row >= dataCount_; })) Park(*item);
    for (Item* item : std::vector(_itemList)) {
        if (item) item->SetIndex(item->Index());
    }
    DragScrollOnValueChange({});
    // What the new window has not taken would go on showing an old row.
    while (Item* item = Dequeue(_unUsedQueue)) Park(*item);
}

template <class Self, class Item>
void RecyclingList<Self, Item>::Park(Item& item) {
    OVERRIDABLE(Park, item);
    if (_lastUsedQueue.size() >= _lastMaxCount) return item.sceneObject().Destroy();
    item.sceneObject().SetActive(false);
    _lastUsedQueue.emplace_back(&item);
}

template <class Self, class Item>
void RecyclingList<Self, Item>::AddItem(int index) {
    OVERRIDABLE(AddItem, index);
    // An index equal to the count appends. A full count is refused, since one more would overflow.
    if (index < 0 || index > _dataCount || _dataCount == std::numeric_limits<int>::max())
        return LogMisuse(static_cast<Self&>(*this), "添加错误:" + std::to_string(index));
    AddItemIntoPanel(index);
    SetDataCount(DataCount() + 1);
    // A row before the window has pushed the items on, and left the window's first cell empty.
    if (index < FirstRow()) FillWindow();
}

// With rows 3 to 8 live, inserting at 4 turns 4 to 8 into 5 to 9 and creates a new 4. The item
// pushed out of the window stays live until the window next moves or `Reset` runs.
template <class Self, class Item>
void RecyclingList<Self, Item>::AddItemIntoPanel(int index) {
    OVERRIDABLE(AddItemIntoPanel, index);
    for (Item* item : std::vector(_itemList)) {
        if (item && item->Index() >= index) item->SetIndex(item->Index() + 1);
    }
    CreateItem(index);
}

template <class Self, class Item>
void RecyclingList<Self, Item>::DelItem(int index) {
    OVERRIDABLE(DelItem, index);
    if (index < 0 || index >= _dataCount)
        return LogMisuse(static_cast<Self&>(*this), "删除错误:" + std::to_string(index));
    // Comes before the count goes down, because the refill at its end compares with the old count.
    DelItemFromPanel(index);
    SetDataCount(DataCount() - 1);
}

template <class Self, class Item>
void RecyclingList<Self, Item>::DelItemFromPanel(int index) {
    OVERRIDABLE(DelItemFromPanel, index);
    int highest = -1;
    for (Item* item : TakeLive([&](int row) { return row == index; })) {
        highest = index;
        item->sceneObject().Destroy();
    }
    for (Item* item : std::vector(_itemList)) {
        if (!item || item->Index() < index) continue;
        highest = std::max(highest, item->Index());
        item->SetIndex(item->Index() - 1);
    }
    // Of ten rows with 2 to 7 live, deleting 4 moves 5 to 7 down and leaves 7 free; 7 is below 9,
    // so an item is created for what was row 8. With eight rows there is nothing left to follow,
    // and none is created.
    if (highest >= 0 && highest < int64_t{DataCount()} - 1) CreateItem(highest);
}

// The template bodies live in this file and the header declares these instances `extern`, so
// another list type needs its own lines in both places. They follow the definitions, since an
// instantiation covers the members defined up to that point.
template class ScrollItem<UIScrollIndex, UIScroller>;
template class ScrollItem<UIMultiScrollIndex, UIMultiScroller>;
template class RecyclingList<UIScroller, UIScrollIndex>;
template class RecyclingList<UIMultiScroller, UIMultiScrollIndex>;

const Description UIScroller::description = DescribeList<UIScroller>("UIScroller");

UIScroller::UIScroller() { OVERRIDABLE_NEW(UIScroller); }

SceneObject* UIScroller::FindGoByIndex(int index) {
    OVERRIDABLE(FindGoByIndex, index);
    const UIScrollIndex* item = LiveItem(index);
    return item ? &item->sceneObject() : nullptr;
}

const Description UIMultiScroller::description =
    DescribeList<UIMultiScroller>("UIMultiScroller").HiddenField("maxPerLine", &UIMultiScroller::maxPerLine);

UIMultiScroller::UIMultiScroller() { OVERRIDABLE_NEW(UIMultiScroller); }

void UIMultiScroller::OnStart() {
    OVERRIDABLE(OnStart);
    // Opens the window for a count set beforehand, without waiting for a scroll event or a
    // `Reset`.
    DragScrollOnValueChange({});
}
