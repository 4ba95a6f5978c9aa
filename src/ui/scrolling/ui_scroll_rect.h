#pragma once

#include "runtime/ui/scroll_view.h"

/// Makes the scroll view on its object glide from page to page: sideways if it can, or else up and down.
class UIScrollRect final : public runtime::Component, public runtime::BeginDragHandler, public runtime::EndDragHandler {
public:
    static const runtime::Description description;

    UIScrollRect();

    /// Without a callback. A number outside the pages changes nothing.
    void SetTarget(int pageNum);
    void SetNext();
    void SetPrev();
    /// Spreads so many stops evenly from 0 to 1. Throws for more than a million or so.
    void SetPages(int num);
    /// Jumps to the start, without a callback.
    void Reset();

    void OnBeginDrag(runtime::PointerEvent& data) override;
    void OnEndDrag(runtime::PointerEvent& data) override;

    /// Takes the page after every drag, and after a step to the next or the previous one.
    std::function<void(int)> OnChangeHandle;
    /// The stops, as normalized positions. Those of a vertical view run from 1 down.
    std::vector<float> page{0, 0.25f, 0.5f, 0.75f, 1};
    /// The rate of the glide.
    float smooting = 4;

private:
    void OnStart() override;
    void OnFrame() override;

    /// These two need the scroll view.
    float Position() const;
    void MoveTo(float position);
    void JumpToStart();
    void Step(int pages);
    /// The index, brought into a list that may have shrunk. It needs a page.
    int CurrentPage() const;

    runtime::Ref<runtime::ScrollView> rect;
    float targethorizontal = 0;
    bool isDrag = false;
    int index = 0;
};
