#include "net/web/web_control.h"
#include "net/web/web_request_mgr.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/graphics/texture.h"
#include "script/api.h"

namespace {

using QX::Framework::WebRequestMgr;

void Bind(script::Api& api) {
    // Without callbacks, the reply goes to the scripts' slot.
    const runtime::Values noCallbacks = script::Defaults(nullptr, nullptr);
    api.Class<CellService>()
        .Constructor<>()
        .Static("Instance", &CellService::Instance)
        .Static("InitCellService", &CellService::InitCellService)
        .Static("InitSessionID", &CellService::InitSessionID)
        .Static("AddParamer", &CellService::AddParamer)
        .Static("WebRequest", &CellService::WebRequest, noCallbacks)
        .Static("WebRequestByURL", &CellService::WebRequestByURL, noCallbacks)
        .Static("WebRequestPost", &CellService::WebRequestPost)
        .Static("WebRequestPostUrl", &CellService::WebRequestPostUrl)
        .Static("DoPost", &CellService::DoPost)
        .Static("DoPostURL", &CellService::DoPostURL)
        .Static("SendToLua", &CellService::SendToLua);
    api.Class<CellService::InitParam>().Constructor<>();

    api.Class<WebControl>()
        .Constructor<>()
        .Static("InitParam", &WebControl::InitParam)
        .Static("InitOtherGameCellService", &WebControl::InitOtherGameCellService)
        .Static("RequestIosWebGameUpdate", &WebControl::RequestIosWebGameUpdate)
        .Static("GetGameIsCheck", &WebControl::GetGameIsCheck)
        .Static("RequestGameUpdate", &WebControl::RequestGameUpdate);
    api.Class<IsCheckResult>();

    api.Class<WebRequestMgr>()
        .Constructor<>()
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
