#pragma once

#include "runtime/input/pointer_event.h"

namespace runtime {

class Graphic;

/// Raises `onClick` for a click with the primary button, and tints a graphic to show its state.
class Button : public Component,
               public PointerEnterHandler,
               public PointerExitHandler,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    static const Description description;

    /// The button of the object at a path below the root. Throws an error that names the path when there is none.
    static Button& At(Transform& root, std::string_view path);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Also asks the canvas groups around it.
    bool IsInteractable() const;

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

    Event<> onClick;
    /// The graphic to tint; the one on its own object when not set.
    Ref<Graphic> targetGraphic;
    Color hoveredTint{0.94f, 0.94f, 0.94f};
    Color pressedTint{0.78f, 0.78f, 0.78f};
    Color lockedTint{0.78f, 0.78f, 0.78f, 0.5f};

protected:
    void OnEnable() override { Show(Look::Resting); }
    void OnDisable() override { Show(Look::Resting); }

private:
    enum class Look { Resting, Hovered, Pressed };

    void Show(Look look);

    bool interactable_ = true;
};

}  // namespace runtime
