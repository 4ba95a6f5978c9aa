#include "core/shell_host.h"
#include "net/web/web_control.h"
#include "net/web/web_request_mgr.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/base/error.h"
#include "runtime/graphics/texture.h"
#include "script/api.h"
#include "script_api/component_factory.h"

namespace {

using QX::Framework::WebRequestMgr;

/// For a signed request: one whose body cannot be built is an error on the console, and the script goes on.
template <auto request>
constexpr auto Reporting = []<class... P>(void (*)(P...)) {
    return +[](P... arguments) { runtime::Guarded([&] { request(arguments...); }); };
}(request);

void Bind(script::Api& api) {
    // Without callbacks, the reply goes to the scripts' slot.
    const runtime::Values noCallbacks = script::Defaults(nullptr, nullptr);
    api.Class<CellService>()
        // The newest one carries all posts, so it must outlast scene loads.
        .Factory([]() -> CellService& { return ShellHost::sceneObject().AddComponent<CellService>(); })
        .Static("Instance", &CellService::Instance)
        .Static("InitCellService", &CellService::InitCellService)
        .Static("InitSessionID", &CellService::InitSessionID)
        .Static("AddParamer", &CellService::AddParamer)
        .Static("WebRequest", Reporting<&CellService::WebRequest>, noCallbacks)
        .Static("WebRequestByURL", &CellService::WebRequestByURL, noCallbacks)
        .Static("WebRequestPost", &CellService::WebRequestPost)
        .Static("WebRequestPostUrl", &CellService::WebRequestPostUrl)
        .Static("DoPost", &CellService::DoPost)
        .Static("DoPostURL", &CellService::DoPostURL)
        .Static("SendToLua", &CellService::SendToLua);
    api.Class<CellService::InitParam>().Constructor<>();

    api.Class<WebControl>()
        .Factory(&OnNewObject<WebControl>)
        .Static("InitParam", &WebControl::InitParam)
        .Static("InitOtherGameCellService", &WebControl::InitOtherGameCellService)
        .Static("RequestIosWebGameUpdate", Reporting<&WebControl::RequestIosWebGameUpdate>)
        .Static("GetGameIsCheck", Reporting<&WebControl::GetGameIsCheck>)
        .Static("RequestGameUpdate", Reporting<&WebControl::RequestGameUpdate>);
    api.Class<IsCheckResult>();

    api.Class<WebRequestMgr>()
        .Factory(&OnNewObject<WebRequestMgr>)
        .StaticProperty("Instance", &WebRequestMgr::Instance)
        .Method("Get", &WebRequestMgr::Get)
        .Method("DownloadFile", &WebRequestMgr::DownloadFile)
        .Method("GetText", &WebRequestMgr::GetText)
        .Method("GetTextData", &WebRequestMgr::GetTextData)
        .Method("GetTexture", &WebRequestMgr::GetTexture)
        .Method("GetAssetBundle", &WebRequestMgr::GetAssetBundle)
        .Method("GetAudioClip", &WebRequestMgr::GetAudioClip)
        .Method("Post", &WebRequestMgr::Post)
        .Method("UploadByPut", &WebRequestMgr::UploadByPut);
}

const script::Binding binding(Bind);

}  // namespace
