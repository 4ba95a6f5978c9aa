#pragma once

#include "runtime/graphics/renderer.h"
#include "ui/animation/folder_frame_asset.h"

/// Animates its object's sprite renderer with sprites of the dynamic atlas, which may be built later than the object.
/// It plays "Walk" in a loop whenever it is enabled and whenever an atlas is ready. A frame that the atlas lacks
/// leaves the sprite as it is.
class RuntimeSpriteReplacer final : public runtime::Component {
public:
    static const runtime::Description description;

    RuntimeSpriteReplacer();

    /// The sprite changes at the first advance, to the second frame. An unknown name stops the animation.
    void PlayAnimation(const std::string& animName, bool loop);
    void StopAnimation();
    void ResumeAnimation();
    /// At least 0.01. It goes back to 1 when the component is disabled.
    void SetPlaySpeed(float speed);
    void UpdateSpeedFrameTime();
    void TryInit();

private:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    void OnSpriteMappingReady();
    runtime::Routine WaitForSpriteMapping();
    /// False while there is no bundle manager.
    bool TakeMapping();
    bool HasFrames() const;

    runtime::SharedDictionary<std::string, std::shared_ptr<runtime::Sprite>> spriteMapping;
    runtime::Ref<runtime::SpriteRenderer> spriteRenderer;
    std::shared_ptr<FolderFrameAsset> frameAsset;
    runtime::SharedList<std::string> currentFrameNames;
    size_t currentFrameIndex = 0;
    float timer = 0;
    /// The sprite changes at half this rate.
    float frameRate = 30;
    bool isPlaying = false;
    bool loop = false;
    float playSpeed = 1;
    float speedFrameTime = 0;
};
