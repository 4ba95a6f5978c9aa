#include "startup/update/ui_update.h"

#include <random>

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/logging/debugger.h"
#include "modules/web_asset_bundle_manager.h"
#include "runtime/assets/resources.h"
#include "runtime/loop/time.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text.h"
#include "script/override.h"
#include "startup/lua_main.h"
#include "startup/screens/layer_on_top.h"
#include "startup/update/check_fix.h"

using QX::Framework::XMLManager;
using runtime::Ref;
using runtime::SceneObject;
using runtime::Text;
using runtime::Transform;

namespace {

Transform& Child(Transform& parent, const char* name) {
    if (Transform* child = parent.Find(name)) return *child;
    throw std::runtime_error(fmt::format("{} has no child {}", parent.name(), name));
}

void SetShown(const Ref<Transform>& area, bool shown) { area->sceneObject().SetActive(shown); }

}  // namespace

const runtime::Description UIUpdate::description = runtime::Describe<UIUpdate, Component>("UIUpdate");

UIUpdate::UIUpdate() { OVERRIDABLE_NEW(UIUpdate); }

UIUpdate& UIUpdate::Instance() {
    OVERRIDABLE_STATIC(Instance);
    static const auto standIn = std::make_shared<UIUpdate>();
    return mInstance ? *mInstance : *standIn;
}

void UIUpdate::Show(const std::function<void()>& action) {
    OVERRIDABLE(Show, action);
    // Over the consent scenes, which may load while it asks its question.
    runtime::Transform* layer = screens::LayerOnTop(SceneObject::Find(Constant::OBJ_CanvasMain), "NormalLayer");
    if (myObj) {
        myObj->SetActive(true);
    } else if (const auto panel = runtime::Resources::Load<SceneObject>("StartPrefab/PanelUpDate"); panel && layer) {
        mInstance = &SceneObject::Instantiate(*panel, layer).AddComponent<UIUpdate>();
    } else {
        Debugger::LogError(
            "UIUpdate: the template StartPrefab/PanelUpDate or the layer CanvasMain/NormalLayer is missing");
    }
    if (action) action();
}

void UIUpdate::OnCreate() {
    OVERRIDABLE(OnCreate);
    tranPanelTip = &Child(transform(), "PanelTip");
    txtLoading = Child(*tranPanelTip, "txtLoading").GetComponent<Text>();
    txtTips = Child(*tranPanelTip, "txtTips").GetComponent<Text>();
    imgLoading = Child(*tranPanelTip, "imgLoading").GetComponent<runtime::Image>();
    m_PosStart = &Child(*tranPanelTip, "PosStart");
    m_PosEnd = &Child(*tranPanelTip, "PosEnd");
    m_LiZi = &Child(*tranPanelTip, "Loading_interface_a").sceneObject();
    m_LiZi->transform().SetPosition(m_PosStart->position());

    tranPanleUpdate = &Child(transform(), "PanleUpdate");
    txtContentValue = Child(*tranPanleUpdate, "txtContentValue").GetComponent<Text>();
    const auto wire = [this](const char* name, void (UIUpdate::*handler)()) {
        runtime::Button& button = runtime::Button::At(*tranPanleUpdate, name);
        button.onClick.Add([self = Ref(this), handler] { (*self.*handler)(); });
        return &button.sceneObject();
    };
    btnUpdate = wire("btnUpdate", &UIUpdate::OnClickBtnSure);
    btnQuit = wire("btnQuit", &UIUpdate::OnClickBtnCancel);
    btnOk = wire("btnOk", &UIUpdate::OnClickBtnOk);

    SetShown(tranPanelTip, false);
    SetShown(tranPanleUpdate, false);
    TishiTable.push_back("正在热更中，请耐心等待....");
    // Last, so that the panel of a faulty template does nothing, like the stand-in.
    myObj = &sceneObject();
}

void UIUpdate::OnFrame() {
    OVERRIDABLE(OnFrame);
    const double now = runtime::Time::gameTime();
    if (!m_bStartLoadingTipText || now - m_fLastClickTime <= m_fClickCd) return;
    std::random_device random;
    SetTxtTip(TishiTable[std::uniform_int_distribution<size_t>(0, TishiTable.size() - 1)(random)]);
    m_fLastClickTime = now;
}

void UIUpdate::HideThisPanel() {
    OVERRIDABLE(HideThisPanel);
    if (myObj) myObj->SetActive(false);
}

void UIUpdate::HideProgressTip() {
    OVERRIDABLE(HideProgressTip);
    if (myObj) SetShown(tranPanelTip, false);
}

void UIUpdate::SetUpdate(bool show) {
    OVERRIDABLE(SetUpdate, show);
    if (myObj) SetShown(tranPanleUpdate, show);
}

void UIUpdate::SetTxtTip(const std::string& text) {
    OVERRIDABLE(SetTxtTip, text);
    if (myObj) txtTips->SetText(text);
}

float UIUpdate::GetMString(int64_t bytes) {
    OVERRIDABLE(GetMString, bytes);
    return static_cast<float>(bytes) * 0x1p-20f;
}

void UIUpdate::SetProgress(const std::string& text, float fill) {
    OVERRIDABLE(SetProgress, text, fill);
    if (!myObj) return;
    txtLoading->SetText(text);
    imgLoading->SetFillAmount(fill);
    const runtime::Vector3 m_PosCha = m_PosEnd->position() - m_PosStart->position();
    runtime::Vector3 position = m_PosStart->position() + m_PosCha * fill;
    if (fill > 0.6f) position.x += 1.1f;
    m_LiZi->transform().SetPosition(position);
}

void UIUpdate::SetSolveResProgress(float fill, bool done) {
    OVERRIDABLE(SetSolveResProgress, fill, done);
    if (!myObj) return;
    myObj->SetActive(!done);
    SetShown(tranPanleUpdate, false);
    SetShown(tranPanelTip, true);
    SetProgress("", fill);
    SetTxtTip(done ? m_tipSolveResDone : m_tipSolveRes);
}

void UIUpdate::CheckShowUpdate(bool isforce, bool showtip) {
    OVERRIDABLE(CheckShowUpdate, isforce, showtip);
    if (!myObj) return;
    myObj->SetActive(true);
    m_lFileSize = 0;
    SetShown(tranPanelTip, showtip);
    runtime::RectTransform::Of(tranPanelTip->sceneObject()).SetAnchoredPosition3D({});
    SetProgress("", 0);
    SetTxtTip("");
    txtContentValue->SetText(fmt::format("亲爱的玩家：\n发现了新版本，更新包大小为{:.2f}{}，是否立即更新？",
                                         GetMString(XMLManager::Instance().GetHotFilesSize()), szTip));
    btnOk->SetActive(isforce);
    btnUpdate->SetActive(!isforce);
    btnQuit->SetActive(!isforce);
}

void UIUpdate::CallBack(bool isDone, float value, int64_t size) {
    OVERRIDABLE(CallBack, isDone, value, size);
    if (!myObj) return;
    m_bStartLoadingTipText = !isDone;
    m_lFileSize += size;
    XMLManager& manifests = XMLManager::Instance();
    const float done = GetMString(static_cast<int64_t>(m_lFileSize));
    const float total = GetMString(manifests.GetHotFilesSize());
    const int limit = manifests.GetXmlInfo(Constant::HallGameName).GetWebXmlIntNode(Constant::XML_AUTO_SIZE);
    const bool isSmall = limit != 0 && total < static_cast<float>(limit);
    SetProgress(isSmall ? "检测资源中" : fmt::format("下载 ( {:.1f}{} / {:.1f}{} )", done, szTip, total, szTip),
                total > 0 ? runtime::Clamp01(done / total) : 1);
    if (!isDone) return;
    SetTxtTip("资源更新完成！");
    m_LiZi->SetActive(false);
    HideThisPanel();
}

void UIUpdate::OnClickBtnSure() {
    OVERRIDABLE(OnClickBtnSure);
    BeginDownload({btnQuit, btnUpdate});
}

void UIUpdate::OnClickBtnOk() {
    OVERRIDABLE(OnClickBtnOk);
    BeginDownload({btnOk});
}

void UIUpdate::BeginDownload(std::initializer_list<SceneObject*> spentButtons) {
    OVERRIDABLE(BeginDownload, spentButtons);
    SetShown(tranPanelTip, true);
    SetShown(tranPanleUpdate, false);
    for (const Ref<SceneObject> button : spentButtons) button->SetActive(false);
    CheckFix::Instance().DownAllFile();
}

void UIUpdate::OnClickBtnCancel() {
    OVERRIDABLE(OnClickBtnCancel);
    isGiveUpUpdate = true;
    if (WebAssetBundleManager::Instance().IsLuaBundlesLoaded()) {
        Debugger::Log("UIUpdate: AB包已加载完成，开始执行Lua");
        LuaMain::Instance().BeginExecuteLua();
    } else {
        Debugger::LogWarning("UIUpdate: AB包未加载完成，跳过Lua执行");
    }
    HideThisPanel();
}
