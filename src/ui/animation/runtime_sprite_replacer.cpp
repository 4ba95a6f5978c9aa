/*
 * Steps a sprite renderer through a list of sprite names, looking each one up in a bundle
 * manager's atlas mapping. The mapping can be taken on enabling, on the ready event or by a
 * routine that polls once a frame, and each success starts "Walk" from the beginning. From then on
 * OnFrame does the work: it gathers time, moves the index and swaps the sprite. It stays idle
 * until mapping, renderer, frame list and playing flag are all in place.
 */
#include "ui/animation/runtime_sprite_replacer.h"

#include <algorithm>

#include "core/logging/debuger.h"
#include "modules/bundles/asset_bundle_manager.h"
#include "runtime/base/strings.h"
#include "runtime/loop/time.h"
#include "script/override.h"

using QX::Framework::AssetBundleManager;
using runtime::Sprite;

namespace {

constexpr float slowestSpeed = 0.01f;

/// The oldest manager that has built an atlas, or else the oldest.
const AssetBundleManager* AtlasManager() {
    for (const AssetBundleManager* manager : AssetBundleManager::All()) {
        if (!manager->dynamicAtlasSpriteMapping->entries.empty()) return manager;
    }
    // Reached when each mapping is still empty; the result may be null if there is no manager,
    // which TakeMapping reports as false.
    return AssetBundleManager::Any();
}

std::shared_ptr<Sprite> FindFrame(const std::map<std::string, std::shared_ptr<Sprite>>& sprites,
                                  const std::string& name) {
    if (const auto exact = sprites.find(name); exact != sprites.end()) return exact->second;
    const std::string trimmed(runtime::Trim(name));
    // Tries looser forms in turn: " Walk_1 " is sought as it stands, then as "Walk_1", " walk_1 "
    // and "walk_1". Only the wanted name is altered, so a key with capitals is not found through a
    // name in lower case.
    for (const std::string& form : {trimmed, runtime::ToLower(name), runtime::ToLower(trimmed)}) {
        if (const auto found = sprites.find(form); found != sprites.end()) return found->second;
    }
    return nullptr;
}

}  // namespace

const runtime::Description RuntimeSpriteReplacer::description =
    runtime::Describe<RuntimeSpriteReplacer, Component>("RuntimeSpriteReplacer")
        .Field("frameAsset", &RuntimeSpriteReplacer::frameAsset)
        .Field("frameRate", &RuntimeSpriteReplacer::frameRate);

RuntimeSpriteReplacer::RuntimeSpriteReplacer() { OVERRIDABLE_NEW(RuntimeSpriteReplacer); }

void RuntimeSpriteReplacer::OnEnable() {
    OVERRIDABLE(OnEnable);
    // The last argument is the key by which OnDisable removes the handler again.
    AssetBundleManager::OnSpriteMappingReady().Add(
        [self = runtime::Ref(this)] {
            if (self) self->OnSpriteMappingReady();
        },
        this);
    TryInit();
}

void RuntimeSpriteReplacer::OnStart() {
    OVERRIDABLE(OnStart);
    StartRoutine(WaitForSpriteMapping());
    // The frame time starts at 0, with which OnFrame would change the sprite on every call.
    UpdateSpeedFrameTime();
}

void RuntimeSpriteReplacer::OnDisable() {
    OVERRIDABLE(OnDisable);
    AssetBundleManager::OnSpriteMappingReady().Remove(this);
    // The frame list is kept, so HasFrames can still be true after this.
    currentFrameIndex = 0;
    timer = 0;
    isPlaying = loop = false;
    playSpeed = 1;
    UpdateSpeedFrameTime();
}

void RuntimeSpriteReplacer::OnSpriteMappingReady() {
    OVERRIDABLE(OnSpriteMappingReady);
    TryInit();
}

void RuntimeSpriteReplacer::TryInit() {
    OVERRIDABLE(TryInit);
    TakeMapping();
}

runtime::Routine RuntimeSpriteReplacer::WaitForSpriteMapping() {
    OVERRIDABLE_ROUTINE(WaitForSpriteMapping);
    while (!TakeMapping()) co_await runtime::NextFrame();
}

bool RuntimeSpriteReplacer::HasFrames() const {
    OVERRIDABLE(HasFrames);
    return currentFrameNames && !currentFrameNames->items.empty();
}

bool RuntimeSpriteReplacer::TakeMapping() {
    OVERRIDABLE(TakeMapping);
    const AssetBundleManager* manager = AtlasManager();
    if (!manager) return false;
    spriteMapping = manager->dynamicAtlasSpriteMapping;
    spriteRenderer = GetComponent<runtime::SpriteRenderer>();
    // Replaces whatever was playing, so a later ready event also sends another animation back to
    // "Walk".
    PlayAnimation("Walk", true);
    return true;
}

void RuntimeSpriteReplacer::PlayAnimation(const std::string& animName, bool loop) {
    OVERRIDABLE(PlayAnimation, animName, loop);
    // Cleared first, so that each early return below leaves the animation stopped. An unknown name
    // or an empty list does so without a log entry.
    isPlaying = false;
    if (!frameAsset || frameAsset->IsDestroyed()) return Engine::Debuger::LogError("未设置 FolderFrameAsset");
    if (!frameAsset->folders) return Engine::Debuger::LogError("frameAsset.folders 为空");
    const auto& folders = (*frameAsset->folders)->items;
    const auto folder = std::ranges::find(folders, animName, &FolderFrameAsset::FolderData::folderName);
    if (folder == folders.end() || !folder->spriteNames || folder->spriteNames->items.empty()) return;

    currentFrameNames = folder->spriteNames;
    currentFrameIndex = 0;
    timer = 0;
    this->loop = loop;
    isPlaying = true;
}

void RuntimeSpriteReplacer::StopAnimation() {
    OVERRIDABLE(StopAnimation);
    isPlaying = false;
}

void RuntimeSpriteReplacer::ResumeAnimation() {
    OVERRIDABLE(ResumeAnimation);
    if (HasFrames()) isPlaying = true;
}

void RuntimeSpriteReplacer::SetPlaySpeed(float speed) {
    OVERRIDABLE(SetPlaySpeed, speed);
    // Zero and negative speeds become 0.01, which keeps the division in UpdateSpeedFrameTime
    // finite.
    playSpeed = std::max(slowestSpeed, speed);
    UpdateSpeedFrameTime();
}

void RuntimeSpriteReplacer::UpdateSpeedFrameTime() {
    OVERRIDABLE(UpdateSpeedFrameTime);
    // Must run again after a change of frameRate or playSpeed. At 30 and speed 2 it gives 1/60 s,
    // and the sprite then changes every 1/30 s.
    speedFrameTime = 1 / frameRate / playSpeed;
}

void RuntimeSpriteReplacer::OnFrame() {
    OVERRIDABLE(OnFrame);
    if (!spriteMapping || !spriteRenderer || !isPlaying || !HasFrames()) return;
    timer += runtime::Time::deltaTime();
    if (timer < 2 * speedFrameTime) return;
    // Keeps the remainder instead of clearing it. A call advances by one frame at most, so after a
    // long delay the surplus is worked off over the next calls.
    timer -= 2 * speedFrameTime;

    const std::vector<std::string>& names = currentFrameNames->items;
    // Without looping, a list of four stops when the step after index 3 falls due, so the last
    // frame is shown for its full time and stays on.
    isPlaying = loop || currentFrameIndex + 1 < names.size();
    if (!isPlaying) return;
    currentFrameIndex = (currentFrameIndex + 1) % names.size();
    if (auto frame = FindFrame(spriteMapping->entries, names[currentFrameIndex]))
        spriteRenderer->sprite = std::move(frame);
}
