/*
 * Adds one shared action to the click events of the buttons it finds and remembers those buttons,
 * so that the same set can be released later. The component itself is the owner under which the
 * action is added and removed, which leaves a button's other click actions alone.
 */
#include "ui/guidance/guide_event.h"

#include "script/override.h"
#include "ui/relays/relay.h"

using namespace runtime;

const Description GuideEvent::description = Describe<GuideEvent, Component>("GuideEvent");

GuideEvent::GuideEvent() { OVERRIDABLE_NEW(GuideEvent); }

void GuideEvent::OnCreate() {
    OVERRIDABLE(OnCreate);
    fingerBtn = &Button::At(transform(), "PanelContent/NodeFinger/FingerBtn");
    nextBtn = &Button::At(transform(), "PanelContent/NodeDialog/NextBtn");
}

void GuideEvent::AddGuideClickAct(Button* guideBtn, std::function<void()> clickOtherBtnAct) {
    OVERRIDABLE(AddGuideClickAct, guideBtn, clickOtherBtnAct);
    // Before the new search, or a button that has been hidden since would keep the old action for good.
    ClearGuideClickAct();
    allButtons.clear();
    uAct = [clickOtherBtnAct] { Relay(clickOtherBtnAct); };
    for (Component* found : SceneObject::FindAllOfType(*Button::description)) {
        auto* button = static_cast<Button*>(found);
        allButtons.emplace_back(button);
        if (button != guideBtn && button != fingerBtn && button != nextBtn) button->onClick.Add(uAct, this);
    }
}

void GuideEvent::ClearGuideClickAct() {
    OVERRIDABLE(ClearGuideClickAct);
    // `uAct` also tells whether anything is attached, so a repeated call ends here.
    if (!std::exchange(uAct, nullptr)) return;
    for (Button* button : allButtons) {
        // A button may have been destroyed since it was collected.
        if (button) button->onClick.Remove(this);
    }
}
