#include "script/api.h"
#include "ui/adaptation/engine_extend.h"
#include "ui/adaptation/ui_root.h"
#include "ui/guidance/guide_event.h"
#include "ui/guidance/guide_mask.h"
#include "ui/placement/ui_rect_adapte.h"
#include "ui/placement/ui_rect_inner.h"

namespace {

using namespace runtime;
using namespace Engine::UIFrame;
using script::Defaults;
using script::Select;

void BindAdaptation(script::Api& api) {
    api.Class<UIRoot>()
        .StaticProperty("ScreenSize", &UIRoot::ScreenSize)
        .StaticProperty("PaddingSize", &UIRoot::PaddingSize)
        .StaticProperty("RenderSize", &UIRoot::RenderSize)
        .StaticProperty("BaseSize", &UIRoot::BaseSize)
        .StaticProperty("ExtendSize", &UIRoot::ExtendSize)
        .Method("SetScreenPadding", &UIRoot::SetScreenPadding)
        .Method("CheckInRectangle", Select<RectTransform&, Vector2>(&UIRoot::CheckInRectangle))
        .Method("CheckInRectangle", Select<RectTransform&, Vector2, Vector2&>(&UIRoot::CheckInRectangle))
        .Method("ScreenPointToViewport", &UIRoot::ScreenPointToViewport);

    api.Class<SceneObject>()
        .Method("EX_SetLayer", Select<SceneObject*, int, bool, bool>(&EngineExtend::EX_SetLayer), Defaults(true, false))
        .Method("EX_SetLayer", Select<SceneObject*, const std::string&, bool, bool>(&EngineExtend::EX_SetLayer),
                Defaults(true, false))
        .Method("Ex_SetLightCullingMask", &EngineExtend::Ex_SetLightCullingMask);
    api.Class<Transform>()
        .Method("EX_ShowLeftFirst", &EngineExtend::EX_ShowLeftFirst, Defaults(nullptr))
        .Method("EX_HideChild", &EngineExtend::EX_HideChild)
        .Method("EX_SetActiveLayer", &EngineExtend::EX_SetActiveLayer);
}

void BindPopups(script::Api& api) {
    using Corner = UIRectAdapte::Corner;
    api.Enum<Corner>("Engine.UIFrame.UIRectAdapte.Corner", {{"LeftBotton", Corner::LeftBotton},
                                                            {"LeftTop", Corner::LeftTop},
                                                            {"RightTop", Corner::RightTop},
                                                            {"RightBotton", Corner::RightBotton}});
    api.Class<UIRectAdapte>()
        .Method("SetAdapteUI", &UIRectAdapte::SetAdapteUI)
        .Method("SetInnerRect", &UIRectAdapte::SetInnerRect)
        .Method("GetCorner", &UIRectAdapte::GetCorner)
        .Method("GetAdapteCorner", &UIRectAdapte::GetAdapteCorner)
        .Method("OnFrame", &UIRectAdapte::OnFrame);
    api.Class<UIRectInner>()
        .Method("SetTarget", &UIRectInner::SetTarget)
        .Method("SetInnerRect", &UIRectInner::SetInnerRect)
        .Method("GetCornerIndex", &UIRectInner::GetCornerIndex)
        .Method("OnFrame", &UIRectInner::OnFrame);
}

void BindGuidance(script::Api& api) {
    api.Class<GuideMask>()
        .StaticField("Self", &GuideMask::Self)
        .Method("Init", &GuideMask::Init)
        .Method("Play", &GuideMask::Play)
        .Method("Close", &GuideMask::Close)
        .Method("IsRaycastLocationValid", &GuideMask::IsRaycastLocationValid, Defaults(nullptr));
    api.Class<GuideEvent>()
        .Method("AddGuideClickAct", &GuideEvent::AddGuideClickAct)
        .Method("ClearGuideClickAct", &GuideEvent::ClearGuideClickAct);
}

const script::Binding bindings[] = {script::Binding(BindAdaptation), script::Binding(BindPopups),
                                    script::Binding(BindGuidance)};

}  // namespace
