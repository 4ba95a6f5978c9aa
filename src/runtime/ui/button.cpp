/*
 * Turns pointer events into a click event and a tint. The enter, exit, down and up handlers pick a
 * look and hand it to `Show`, which weighs it against the button's own lock and the canvas groups
 * around it. A click asks about both locks at the moment it arrives.
 */
#include "runtime/ui/button.h"

#include "runtime/base/class_info.h"
#include "runtime/ui/graphic.h"

namespace runtime {

const Description Button::description = Describe<Button, Component>("Runtime.Button")
                                            .Field("targetGraphic", &Button::targetGraphic)
                                            .Field("hoveredTint", &Button::hoveredTint)
                                            .Field("pressedTint", &Button::pressedTint)
                                            .Field("lockedTint", &Button::lockedTint)
                                            .Field("interactable", &Button::interactable, &Button::SetInteractable);

Button& Button::At(Transform& root, std::string_view path) {
    const Transform* found = root.Find(path);
    // A path that leads nowhere and an object without a button end in the same error.
    if (Button* button = found ? found->GetComponent<Button>() : nullptr) return *button;
    throw std::runtime_error(root.sceneObject().path() + " has no button at '" + std::string(path) + "'");
}

void Button::SetInteractable(bool interactable) {
    // Setting the value it already has leaves a hovered or pressed tint alone.
    if (std::exchange(interactable_, interactable) != interactable && isActiveAndEnabled()) Show(Look::Resting);
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::AllAllow(sceneObject(), &CanvasGroup::interactable);
}

void Button::OnPointerEnter(PointerEvent& event) {
    // A pointer that returns while its press belongs to this object shows the press again.
    Show(event.pressed == &sceneObject() ? Look::Pressed : Look::Hovered);
}

void Button::OnPointerExit(PointerEvent&) { Show(Look::Resting); }

void Button::OnPointerDown(PointerEvent& event) {
    if (event.button == PointerButton::Primary) Show(Look::Pressed);
}

void Button::OnPointerUp(PointerEvent&) { Show(Look::Resting); }

void Button::OnPointerClick(PointerEvent& event) {
    if (event.button == PointerButton::Primary && IsInteractable()) onClick.RaiseGuarded();
}

void Button::Show(Look look) {
    Graphic* graphic = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (!graphic) return;
    const Color tints[] = {white, hoveredTint, pressedTint};
    // Its own lock shows `lockedTint`; a lock by a group shows entry 0, plain white, whatever the
    // look. The index relies on `tints` following the order of `Look`.
    graphic->tint = interactable_ ? tints[IsInteractable() ? static_cast<int>(look) : 0] : lockedTint;
}

}  // namespace runtime
