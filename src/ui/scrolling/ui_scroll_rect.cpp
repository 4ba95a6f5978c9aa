/*
 * Eases the scroll view toward `targethorizontal` in each frame without a drag; despite its name
 * the field serves vertical views too. The end of a drag, `SetTarget`, `SetNext` and `SetPrev`
 * just choose a page and store its stop as the target, and `OnFrame` does the moving, while
 * `OnStart` and `Reset` jump. `index` may point past a `page` list that has become shorter, so it
 * is read through `CurrentPage`.
 */
#include "ui/scrolling/ui_scroll_rect.h"

#include <algorithm>

#include "runtime/loop/time.h"
#include "script/override.h"
#include "ui/relays/relay.h"

using namespace runtime;

namespace {

/// A drag that ends nearer than this to its page stays on it.
constexpr float slack = 0.01f;
constexpr int mostPages = 1 << 20;

/// The page beyond the current one, in a direction, whose stop is nearest; the current one when there is none.
int NearestBeyond(const std::vector<float>& stops, int current, int direction, float position) {
    // The neighbour is taken without a comparison, so a drag beyond the slack leaves its page
    // wherever there is a next one: with stops 0, 0.25 and 0.5, a drag from 0 to 0.1 goes on to
    // 0.25.
    int best = current;
    for (int next = current + direction; next >= 0 && next < std::ssize(stops); next += direction) {
        if (best == current || std::abs(stops[next] - position) < std::abs(stops[best] - position)) best = next;
    }
    return best;
}

}  // namespace

const Description UIScrollRect::description = Describe<UIScrollRect, Component>("UIScrollRect")
                                                  .HiddenField("page", &UIScrollRect::page)
                                                  .HiddenField("smooting", &UIScrollRect::smooting);

UIScrollRect::UIScrollRect() { OVERRIDABLE_NEW(UIScrollRect); }

void UIScrollRect::OnStart() {
    OVERRIDABLE(OnStart);
    rect = GetComponent<ScrollView>();
    JumpToStart();
}

void UIScrollRect::OnFrame() {
    OVERRIDABLE(OnFrame);
    // Covers a share of the remaining way, 8 percent for a rate of 4 and a frame of 0.02 seconds,
    // so the glide slows toward its stop.
    if (rect && !isDrag) MoveTo(Lerp(Position(), targethorizontal, smooting * Time::deltaTime()));
}

void UIScrollRect::OnBeginDrag(PointerEvent& data) {
    OVERRIDABLE(OnBeginDrag, data);
    isDrag = true;
}

void UIScrollRect::OnEndDrag(PointerEvent& data) {
    OVERRIDABLE(OnEndDrag, data);
    isDrag = false;
    if (!rect || page.empty()) return;
    index = CurrentPage();
    const float position = Position();
    // The stops of a vertical view fall from 1, so there a smaller position is further ahead.
    const float ahead = rect->horizontal ? position - page[index] : page[index] - position;
    if (std::abs(ahead) > slack) index = NearestBeyond(page, index, ahead > 0 ? 1 : -1, position);
    Guarded([&] { Relay(OnChangeHandle, index); });
    // Read after the callback, which may have replaced the pages or chosen another one.
    if (!page.empty()) targethorizontal = page[CurrentPage()];
}

void UIScrollRect::SetTarget(int pageNum) {
    OVERRIDABLE(SetTarget, pageNum);
    if (pageNum < 0 || pageNum >= std::ssize(page)) return;
    index = pageNum;
    targethorizontal = page[index];
}

void UIScrollRect::SetNext() {
    OVERRIDABLE(SetNext);
    Step(1);
}

void UIScrollRect::SetPrev() {
    OVERRIDABLE(SetPrev);
    Step(-1);
}

void UIScrollRect::SetPages(int num) {
    OVERRIDABLE(SetPages, num);
    if (num > mostPages) throw std::length_error(std::to_string(num) + " pages are too many");
    page.assign(std::max(num, 0), 0);
    // Five pages get 0, 0.25, 0.5, 0.75 and 1. One page skips the loop, and with it a division by
    // zero.
    for (int stop = 1; stop < num; ++stop) page[stop] = static_cast<float>(stop) / (num - 1);
}

void UIScrollRect::Reset() {
    OVERRIDABLE(Reset);
    index = 0;
    JumpToStart();
}

float UIScrollRect::Position() const {
    OVERRIDABLE(Position);
    return rect->horizontal ? rect->horizontalNormalizedPosition() : rect->verticalNormalizedPosition();
}

void UIScrollRect::MoveTo(float position) {
    OVERRIDABLE(MoveTo, position);
    if (rect->horizontal) return rect->SetHorizontalNormalizedPosition(position);
    rect->SetVerticalNormalizedPosition(position);
}

void UIScrollRect::JumpToStart() {
    OVERRIDABLE(JumpToStart);
    if (!rect) return;
    targethorizontal = rect->horizontal ? 0 : 1;
    MoveTo(targethorizontal);
}

void UIScrollRect::Step(int pages) {
    OVERRIDABLE(Step, pages);
    if (page.empty()) return;
    const int next = CurrentPage() + pages;
    if (next < 0 || next >= std::ssize(page)) return;
    index = next;
    // Stored before the callback, so that a `SetTarget` made there is not overwritten.
    targethorizontal = page[index];
    Relay(OnChangeHandle, index);
}

int UIScrollRect::CurrentPage() const {
    OVERRIDABLE(CurrentPage);
    return std::min<int>(index, page.size() - 1);
}
