#pragma once

#include "runtime/graphics/material.h"
#include "runtime/scene/component.h"

/// Makes the sprite on its object flash, by swinging `_FlashAmount` in a copy of its material.
class FlashEffect final : public runtime::Component {
public:
    static const runtime::Description description;

    FlashEffect();

    /// Allows a new flash; one that is running still plays out.
    void Reset();
    void SetFlashAmount(float newAmount);
    /// Ignored during a flash.
    void FlashRed(float duration);
    runtime::Routine FlashCoroutine(float duration);

private:
    void OnCreate() override;
    void OnDestroy() override;

    void EnsureFlashMaterial();

    /// One that the template gives is used as it is, and is not put on the renderer.
    std::shared_ptr<runtime::Material> flashMaterial;
    /// Set when `flashMaterial` is our own copy of it.
    std::shared_ptr<runtime::Material> originalMaterial;
    bool isFlashing = false;
    float currentFlashAmount = 0;
};
