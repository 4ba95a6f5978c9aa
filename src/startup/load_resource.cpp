#include "startup/load_resource.h"

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/logging/debugger.h"
#include "net/web/web_request_mgr.h"
#include "platform/sdk_mgr.h"
#include "runtime/assets/resources.h"
#include "runtime/graphics/display.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"
#include "runtime/loop/time.h"
#include "script/override.h"
#include "startup/lua_main.h"
#include "startup/screens/layer_on_top.h"
#include "startup/screens/ui_tips.h"
#include "startup/update/code_patch.h"

using runtime::Resources;
using runtime::SceneObject;

namespace {

const std::string templateFolder = "StartPrefab/";

SceneObject& MakeCanvas(const SceneObject& original) {
    SceneObject& canvas = SceneObject::Instantiate(original);
    canvas.SetName(Constant::OBJ_CanvasMain);
    canvas.KeepAcrossScenes();
    return canvas;
}

SceneObject& PlaceIn(const SceneObject& canvas, const char* layer, const SceneObject& original) {
    return SceneObject::Instantiate(original, canvas.transform().Find(layer));
}

/// The local time in units of 100 ns since the year 1.
int64_t LocalTicks() {
    constexpr int64_t secondsBefore1970 = 62'135'596'800;
    const int64_t ticks = runtime::Time::unixTicks();
    const int offset = runtime::LocalTime::FromUnixTicks(ticks).utcOffset;
    return ticks + (secondsBefore1970 + offset) * runtime::LocalTime::ticksPerSecond;
}

runtime::Routine SaveScreenshot(int x, int y, int width, int height) {
    co_await runtime::EndOfFrame();
    const bool isAndroid = runtime::Application::platform() == runtime::Platform::Android;
    const std::string path =
        fmt::format("{}/Screenshot{}.png", isAndroid ? "/sdcard/DCIM/Camera" : "capture", LocalTicks());
    runtime::Texture picture(width, height);
    picture.SetPixels(0, 0, width, height, runtime::Display::Capture()->GetPixels(x, y, width, height));
    runtime::files::Replace(path, picture.EncodeToPng());
    if (isAndroid) QX::Framework::SDKMgr::Instance().SDKFramework().SDK_ScanFile({path});
}

}  // namespace

const runtime::Description LoadResource::description = runtime::Describe<LoadResource, Component>("LoadResource");

LoadResource::LoadResource() { OVERRIDABLE_NEW(LoadResource); }

LoadResource& LoadResource::Instance() {
    OVERRIDABLE_STATIC(Instance);
    if (!instance) instance = &ShellHost::sceneObject().AddComponent<LoadResource>();
    return *instance;
}

void LoadResource::OnCreate() {
    OVERRIDABLE(OnCreate);
    instance = this;
}

bool LoadResource::IsReadyAllData() {
    OVERRIDABLE_STATIC(IsReadyAllData);
    return isReadyAllData;
}

void LoadResource::LoadUIResoures() {
    OVERRIDABLE(LoadUIResoures);
    SceneObject* canvas = SceneObject::Find(Constant::OBJ_CanvasMain);
    if (canvas) {
        canvas->KeepAcrossScenes();
    } else if (const Template original = GetPrefabUIFromResources(Constant::OBJ_CanvasMain)) {
        canvas = &MakeCanvas(*original);
        LuaMain::LogTiming(" InstantCanvasMain");
    }
    const Template background = GetPrefabUIFromResources(Constant::OBJ_PanelBg);
    if (canvas && background) PlaceIn(*canvas, "NodeBottom", *background);
    isReadyAllData = true;
}

LoadResource::Template LoadResource::GetPrefabUIFromResources(const std::string& name) {
    OVERRIDABLE(GetPrefabUIFromResources, name);
    const Template original = Resources::Load<SceneObject>(templateFolder + name);
    LuaMain::LogTiming(" 从resources加载资源");
    return original;
}

void LoadResource::LoadMoreGameMainResoures(const std::string& module, const std::function<void()>& callback) {
    OVERRIDABLE(LoadMoreGameMainResoures, module, callback);
    dicPrefab.clear();
    for (const auto& original : Resources::store().LoadAll(templateFolder + module, *SceneObject::description))
        dicPrefab[original->name()] = std::static_pointer_cast<SceneObject>(original);
    Debugger::Log("-----加载main资源成功！----------");
    InitMoreGameStartUI();
    if (callback) callback();
}

void LoadResource::InitMoreGameStartUI() {
    OVERRIDABLE(InitMoreGameStartUI);
    if (SceneObject* old = SceneObject::Find(Constant::OBJ_CanvasMain)) {
        old->SetName("CanvasMainOld");
        old->SetActive(false);
    }
    const auto required = [this](const char* name) { return runtime::Ref(GetPrefab(name).get()); };
    const runtime::Ref canvas = &MakeCanvas(*required(Constant::OBJ_CanvasMain));
    PlaceIn(*canvas, "NodeBottom", *required(Constant::OBJ_PanelBg)).SetName(Constant::OBJ_PanelBg);
    SceneObject::Instantiate(*required("PanelTips"), screens::LayerOnTop(canvas, "NodeCover")).AddComponent<UITips>();
}

LoadResource::Template LoadResource::GetPrefab(const std::string& name) {
    OVERRIDABLE(GetPrefab, name);
    if (!dicPrefab.contains(name)) throw std::runtime_error("预知不存在..." + name);
    return dicPrefab.at(name);
}

void LoadResource::LoadCodePatch() {
    OVERRIDABLE(LoadCodePatch);
    StartRoutine(ApplyCodePatch());
}

void LoadResource::Screenshot(int x, int y, int width, int height) {
    OVERRIDABLE(Screenshot, x, y, width, height);
    StartRoutine(SaveScreenshot(x, y, width, height));
}

std::string LoadResource::GetWXHeadUrl(const std::optional<std::string>& url, int size) {
    OVERRIDABLE(GetWXHeadUrl, url, size);
    if (!url || url->empty()) return "";
    return url->substr(0, url->rfind('/') + 1) + std::to_string(size);
}

void LoadResource::LoadShareImage(int type, const std::string& text, int fontSize, int paddingRight, int paddingBottom,
                                  const std::string& path) {
    OVERRIDABLE(LoadShareImage, type, text, fontSize, paddingRight, paddingBottom, path);
    Debugger::Log(path);
    QX::Framework::WebRequestMgr::Instance().Get(path, nullptr);
}

void LoadResource::ShareAndroidImage(int platform, const std::string& text, int fontSize, int paddingRight,
                                     int paddingBottom) {
    OVERRIDABLE(ShareAndroidImage, platform, text, fontSize, paddingRight, paddingBottom);
}
