#include "script/api.h"
#include "ui/animation/runtime_sprite_replacer.h"

namespace {

void Bind(script::Api& api) {
    api.Class<FolderFrameAsset>().Constructor<>();
    api.Class<FolderFrameAsset::FolderData>().Constructor<>();

    using Replacer = RuntimeSpriteReplacer;
    api.Class<Replacer>()
        .Method("PlayAnimation", &Replacer::PlayAnimation)
        .Method("StopAnimation", &Replacer::StopAnimation)
        .Method("ResumeAnimation", &Replacer::ResumeAnimation)
        .Method("SetPlaySpeed", &Replacer::SetPlaySpeed)
        .Method("UpdateSpeedFrameTime", &Replacer::UpdateSpeedFrameTime)
        .Method("TryInit", &Replacer::TryInit);
}

const script::Binding binding(Bind);

}  // namespace
