/*
 * Flashes by overriding the skeleton's material instead of changing it. `OnCreate` prepares a copy
 * with the fill shader, `FlashRed` puts it in the original's place, and `FlashCoroutine` lowers
 * its fill frame by frame. `ApplyOriginalMaterial` ends the flash, from the routine or from
 * `Reset`. If the copy could not be made, `FlashRed` does nothing.
 */
#include "ui/effects/skeleton_flash_effect.h"

#include "runtime/loop/time.h"
#include "script/override.h"

using namespace runtime;

const Description SkeletonFlashEffect::description =
    Describe<SkeletonFlashEffect, Component>("SkeletonFlashEffect")
        .HiddenField("flashShader", &SkeletonFlashEffect::flashShader)
        .HiddenField("maxFlashAmount", &SkeletonFlashEffect::maxFlashAmount);

SkeletonFlashEffect::SkeletonFlashEffect() { OVERRIDABLE_NEW(SkeletonFlashEffect); }

void SkeletonFlashEffect::OnCreate() {
    OVERRIDABLE(OnCreate);
    skeletonComponent = GetComponent<SkeletonAnimation>();
    if (!skeletonComponent || !skeletonComponent->data()) return;
    originalMaterial = skeletonComponent->data()->material;
    if (!flashShader) flashShader = Shader::Find(SkeletonAnimation::fillShaderName);
    if (!originalMaterial || !flashShader) return;

    // The original is the skeleton data's own material, so a shader set on it would show wherever
    // that data is drawn.
    flashMaterial = originalMaterial->Copy();
    flashMaterial->SetShader(flashShader);
    flashMaterial->SetColor("_FillColor", {1, 0, 0, 1});
}

void SkeletonFlashEffect::OnDestroy() {
    OVERRIDABLE(OnDestroy);
    if (flashMaterial) flashMaterial->DestroyImmediate();
    flashMaterial = nullptr;
}

void SkeletonFlashEffect::Reset() {
    OVERRIDABLE(Reset);
    // A stopped routine does not reach its last lines, so the flag and the material are put back
    // here.
    std::exchange(flashCoroutine, {}).Stop();
    isFlashing = false;
    ApplyOriginalMaterial();
}

void SkeletonFlashEffect::ApplyOriginalMaterial() {
    OVERRIDABLE(ApplyOriginalMaterial);
    if (!skeletonComponent || !originalMaterial) return;
    // Mapping the original to itself undoes the flash override.
    skeletonComponent->SetMaterialOverride(originalMaterial, originalMaterial);
    skeletonComponent->Refresh();
}

void SkeletonFlashEffect::FlashRed(float duration) {
    OVERRIDABLE(FlashRed, duration);
    if (isFlashing || !flashMaterial || !skeletonComponent || !sceneObject().activeInHierarchy()) return;
    // Must come before the routine starts, because the routine fetches the material to fade from
    // this override.
    skeletonComponent->SetMaterialOverride(originalMaterial, flashMaterial);
    flashCoroutine = StartRoutine(FlashCoroutine(duration));
}

Routine SkeletonFlashEffect::FlashCoroutine(float duration) {
    OVERRIDABLE_ROUTINE(FlashCoroutine, duration);
    isFlashing = true;
    std::shared_ptr<Material> current;
    if (skeletonComponent) current = skeletonComponent->GetMaterialOverride(originalMaterial);
    for (float elapsed = 0; elapsed < duration;) {
        // With a duration of 0.5 and a maximum of 0.6, the fill is 0.6 at first and 0.3 after 0.25
        // seconds. A duration of 0 or less skips the loop, so there is no division by zero.
        if (current) current->SetFloat("_FillPhase", (1 - elapsed / duration) * maxFlashAmount);
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    ApplyOriginalMaterial();
    isFlashing = false;
}
