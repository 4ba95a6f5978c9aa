#include "startup/load_scene.h"

#include "core/config/constant.h"
#include "net/web/web_request_mgr.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/base/strings.h"
#include "runtime/loop/application.h"
#include "runtime/scene/scenes.h"
#include "script/override.h"

using namespace runtime;

namespace {

constexpr std::array bundleNames{Constant::OBJ_CanvasMain, Constant::OBJ_PanelBg};

}  // namespace

const Description LoadScene::description = Describe<LoadScene, Component>("LoadScene");

LoadScene::LoadScene() { OVERRIDABLE_NEW(LoadScene); }

void LoadScene::OnStart() {
    OVERRIDABLE(OnStart);
    for (const char* name : bundleNames) {
        LoadPrefab(Application::streamingFolder() + "/Res/" + ToLower(name) + AssetBundle::suffix, [] {
            if (FirstLoadPrefab.size() == bundleNames.size()) Scenes::Load("Logon");
        });
    }
}

void LoadScene::LoadPrefab(const std::string& path, const std::function<void()>& action) {
    OVERRIDABLE(LoadPrefab, path, action);
    QX::Framework::WebRequestMgr::Instance().Get(path, [action](WebRequest& request) {
        const auto bundle =
            request.succeeded() ? AssetBundle::LoadFromMemory(request.TakeData(), request.url()) : nullptr;
        if (!bundle) return;
        for (const auto& loaded : bundle->LoadAll<SceneObject>()) FirstLoadPrefab[loaded->name()] = loaded;
        if (action) action();
    });
}
