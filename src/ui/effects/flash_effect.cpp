/*
 * Makes a sprite pulse by animating a "_FlashAmount" value on a material. FlashRed obtains the
 * material and starts a routine, which writes a new amount each frame through SetFlashAmount until
 * the duration is over.
 */
#include "ui/effects/flash_effect.h"

#include "runtime/graphics/renderer.h"
#include "runtime/loop/time.h"
#include "script/override.h"

using namespace runtime;

namespace {

constexpr float strongest = 0.22f;

/// Rises with `t` to the peak, falls back to 0, and so on.
float PingPong(float t, float peak) { return peak - std::abs(std::fmod(t, 2 * peak) - peak); }

}  // namespace

const Description FlashEffect::description =
    Describe<FlashEffect, Component>("FlashEffect").HiddenField("flashMaterial", &FlashEffect::flashMaterial);

FlashEffect::FlashEffect() { OVERRIDABLE_NEW(FlashEffect); }

void FlashEffect::OnCreate() {
    OVERRIDABLE(OnCreate);
    EnsureFlashMaterial();
}

void FlashEffect::OnDestroy() {
    OVERRIDABLE(OnDestroy);
    // A material from the template is shared with its other instances.
    if (flashMaterial && originalMaterial) flashMaterial->DestroyImmediate();
    flashMaterial = nullptr;
}

void FlashEffect::EnsureFlashMaterial() {
    OVERRIDABLE(EnsureFlashMaterial);
    auto* renderer = GetComponent<SpriteRenderer>();
    // A material that is already set is kept, and originalMaterial then stays unset. OnDestroy
    // relies on this to tell a copy made here from one it must not destroy.
    if (flashMaterial || !renderer) return;
    originalMaterial = renderer->sharedMaterial();
    // Works on a copy, so that other sprites with the same shared material do not flash as well.
    flashMaterial = originalMaterial->Copy();
    renderer->SetMaterial(flashMaterial);
}

void FlashEffect::Reset() {
    OVERRIDABLE(Reset);
    EnsureFlashMaterial();
    SetFlashAmount(0);
    isFlashing = false;
}

void FlashEffect::SetFlashAmount(float newAmount) {
    OVERRIDABLE(SetFlashAmount, newAmount);
    // Skips writes that would change the amount by 0.001 or less.
    if (!(std::abs(currentFlashAmount - newAmount) > 0.001f)) return;
    currentFlashAmount = newAmount;
    if (flashMaterial) flashMaterial->SetFloat("_FlashAmount", newAmount);
}

void FlashEffect::FlashRed(float duration) {
    OVERRIDABLE(FlashRed, duration);
    // A call during a flash is ignored; it neither restarts nor lengthens it.
    if (isFlashing) return;
    EnsureFlashMaterial();
    if (flashMaterial && sceneObject().activeInHierarchy()) StartRoutine(FlashCoroutine(duration));
}

Routine FlashEffect::FlashCoroutine(float duration) {
    OVERRIDABLE_ROUTINE(FlashCoroutine, duration);
    isFlashing = true;
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::deltaTime();
        // At half speed the amount peaks at 0.22 after 0.44 s and is back at 0 after 0.88 s;
        // longer durations repeat this.
        SetFlashAmount(PingPong(elapsed * 0.5f, strongest));
        co_await NextFrame();
    }
    // The duration can end in mid-pulse: at 0.5 s the amount is still 0.19, so it has to be
    // cleared here.
    SetFlashAmount(0);
    isFlashing = false;
}
