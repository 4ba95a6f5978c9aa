#pragma once

#include "runtime/animation/skeleton_animation.h"

/// Makes the skeleton on its object flash red, by drawing it with a red fill that fades out.
class SkeletonFlashEffect final : public runtime::Component {
public:
    static const runtime::Description description;

    SkeletonFlashEffect();

    /// Ends a flash at once.
    void Reset();
    void ApplyOriginalMaterial();
    /// Ignored during a flash, and without a skeleton, its material or the shader.
    void FlashRed(float duration);
    runtime::Routine FlashCoroutine(float duration);

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::shared_ptr<runtime::Shader> flashShader;
    std::shared_ptr<runtime::Material> originalMaterial;
    std::shared_ptr<runtime::Material> flashMaterial;
    runtime::Ref<runtime::SkeletonAnimation> skeletonComponent;
    runtime::RoutineHandle flashCoroutine;
    /// The fill's share as a flash begins.
    float maxFlashAmount = 0.6f;
    bool isFlashing = false;
};
