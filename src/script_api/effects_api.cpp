#include "script/api.h"
#include "script_api/component_factory.h"
#include "ui/effects/boss_skeleton_event.h"
#include "ui/effects/flash_effect.h"
#include "ui/effects/skeleton_flash_effect.h"
#include "ui/motion/curve_move.h"
#include "ui/text/text_outline.h"
#include "ui/text/text_spacing.h"
#include "ui/text/ui_text_ani.h"
#include "ui/text/vertex_effect.h"
#include "ui/widgets/download_sprite_from_url.h"
#include "ui/widgets/inert_components.h"
#include "ui/widgets/skill_coun_dwon_ctrl.h"
#include "ui/widgets/sprite_list.h"
#include "ui/widgets/ui_polygon.h"

namespace {

using script::Defaults;
using script::Select;

void BindTextEffects(script::Api& api) {
    using GMModule::GradientType;
    using GMModule::TextOutline;
    api.Enum<GradientType>("GMModule.GradientType",
                           {{"Horizontal", GradientType::Horizontal}, {"Vertical", GradientType::Vertical}});
    api.Class<TextOutline>()
        .Property("OutlineColor", &TextOutline::OutlineColor, &TextOutline::SetOutlineColor)
        .Property("OutlineWidth", &TextOutline::OutlineWidth, &TextOutline::SetOutlineWidth)
        .Property("UseTextGradient", &TextOutline::UseTextGradient, &TextOutline::SetUseTextGradient)
        .Property("TextGradient", &TextOutline::TextGradient, &TextOutline::SetTextGradient)
        .Method("Refresh", &TextOutline::Refresh)
        .Method("SetOutlineScale", &TextOutline::SetOutlineScale);

    api.Class<Line>("Line")
        .Constructor<int, int>()
        .Property("StartVertexIndex", &Line::StartVertexIndex)
        .Property("EndVertexIndex", &Line::EndVertexIndex)
        .Property("VertexCount", &Line::VertexCount);

    api.Class<VertexEffect>().Method("ModifyMesh", &VertexEffect::ModifyMesh);

    api.Class<UITextAni>()
        .Method("PlayTextAni", &UITextAni::PlayTextAni, Defaults(nullptr))
        .Method("KillAni", &UITextAni::KillAni)
        .Method("SetCDPer", &UITextAni::SetCDPer)
        .Method("CheckInit", &UITextAni::CheckInit);
}

void BindMotion(script::Api& api) {
    api.Class<FlashEffect>().Method("Reset", &FlashEffect::Reset).Method("FlashRed", &FlashEffect::FlashRed);
    api.Class<SkeletonFlashEffect>()
        .Method("Reset", &SkeletonFlashEffect::Reset)
        .Method("FlashRed", &SkeletonFlashEffect::FlashRed);
    api.Class<BossSkeletonEvent>().Factory(&OnNewObject<BossSkeletonEvent>);

    api.Class<CurveMove>()
        .Method("Init", &CurveMove::Init)
        .Method("AddScaleChange", &CurveMove::AddScaleChange)
        .Method("AutoDestroy", &CurveMove::AutoDestroy)
        .Method("OnSatrtMove", &CurveMove::OnSatrtMove)
        .Method("OnComplete", &CurveMove::OnComplete);
}

void BindWidgets(script::Api& api) {
    using Type = SpriteList::EmListType;
    api.Enum<Type>("SpriteList.EmListType", {{"Left", Type::Left}, {"Center", Type::Center}, {"Right", Type::Right}});
    api.Class<SpriteList>()
        .Method("Init", &SpriteList::Init)
        .Method("SetNum", &SpriteList::SetNum)
        .Method("SetNumEx", &SpriteList::SetNumEx)
        .Method("ListToLine", &SpriteList::ListToLine)
        .Method("ShowAni1", &SpriteList::ShowAni1)
        .Method("ShowAni2", &SpriteList::ShowAni2, Defaults(nullptr))
        .Method("Ani2DoneCallBack", &SpriteList::Ani2DoneCallBack)
        .Method("StopAni2", &SpriteList::StopAni2)
        .Method("AniDone", &SpriteList::AniDone)
        .Method("ShowAni3", &SpriteList::ShowAni3)
        .Method("MoveAndHide", &SpriteList::MoveAndHide);

    api.Class<SkillCounDwonCtrl>()
        .Method("SetCD", &SkillCounDwonCtrl::SetCD)
        .Method("SetTimeSpeed", &SkillCounDwonCtrl::SetTimeSpeed)
        .Method("SetGamePause", &SkillCounDwonCtrl::SetGamePause)
        .Method("SetStartCD", &SkillCounDwonCtrl::SetStartCD)
        .Method("Stop", &SkillCounDwonCtrl::Stop);

    api.Class<DownloadSpriteFromURL>().Method("LoadSprite", &DownloadSpriteFromURL::LoadSprite);

    api.Class<UIPolygon>()
        .Method("DrawPolygon", Select<int>(&UIPolygon::DrawPolygon))
        .Method("DrawPolygon", Select<const std::vector<float>&>(&UIPolygon::DrawPolygon))
        .Property("texture", &UIPolygon::texture, &UIPolygon::SetTexture);

    api.Class<MediaPlayerHelper>().Method("OpenMedia", &MediaPlayerHelper::OpenMedia);
    api.Class<TimelinePause>().Factory(&OnNewObject<TimelinePause>);
}

const script::Binding bindings[] = {script::Binding(BindTextEffects), script::Binding(BindMotion),
                                    script::Binding(BindWidgets)};

}  // namespace
