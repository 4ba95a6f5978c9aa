#include "net/web/web_request_mgr.h"

#include "net/web/http_client.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/base/console.h"
#include "runtime/graphics/texture.h"
#include "runtime/scene/scene_object.h"
#include "script/override.h"

namespace QX::Framework {
namespace {

using runtime::AssetBundle;
using runtime::AudioClip;
using runtime::Console;
using runtime::Routine;
using runtime::Texture;
using runtime::WebRequest;
template <class T>
using Action = WebRequestMgr::Action<T>;

constexpr int textDataTimeout = 5;
constexpr const char* noText = "GetTextAsyn()/ Get Text is error! url:";

void LogFailure(const char* text, const std::string& url) {
    Console::LogError(WebRequestMgr::description->name + text + url);
}

Routine Run(std::shared_ptr<WebRequest> request, Action<WebRequest&> finish) {
    co_await http::Complete(request);
    if (finish) finish(*request);
}

Routine FetchBytes(std::string url, Action<const std::string&> finish) {
    const auto request = std::make_shared<WebRequest>(url);
    request->SetTimeout(textDataTimeout);
    co_await http::Complete(request);
    if (!request->succeeded()) {
        Console::LogError(request->error());
        co_await runtime::NextFrame();
    }
    const std::string bytes = request->succeeded() ? request->TakeData() : "";
    if (bytes.empty()) LogFailure(noText, url);
    if (finish) finish(bytes);
}

/// Decodes on the thread pool. Null, after logging the text, when the request or the decoder fails.
template <class T, class Decoder>
Routine FetchAsset(std::string url, Decoder decode, const char* failure, Action<std::shared_ptr<T>> finish) {
    const auto request = std::make_shared<WebRequest>(url);
    co_await http::Complete(request);
    std::shared_ptr<T> asset;
    if (request->succeeded()) {
        const auto decoding = runtime::InBackground([decode, bytes = request->TakeData()] { return decode(bytes); });
        try {
            asset = co_await decoding;
        } catch (const std::exception& error) {
            Console::LogWarning(error.what());
        }
    }
    if (!asset) LogFailure(failure, url);
    if (finish) finish(asset);
}

Routine FetchBundle(std::string url, Action<std::shared_ptr<AssetBundle>> finish) {
    const auto request = std::make_shared<WebRequest>(url);
    co_await http::Complete(request);
    std::shared_ptr<AssetBundle> bundle;
    if (request->succeeded()) bundle = co_await AssetBundle::LoadFromMemoryAsync(request->TakeData(), url);
    if (!bundle) LogFailure("GetAssetBundleAsyn()/ Get AssetBundle is error! url:", url);
    if (finish) finish(bundle);
}

}  // namespace

const runtime::Description WebRequestMgr::description =
    runtime::Describe<WebRequestMgr, Component>("QX.Framework.WebRequestMgr");

WebRequestMgr::WebRequestMgr() { OVERRIDABLE_NEW(WebRequestMgr); }

WebRequestMgr& WebRequestMgr::Instance() {
    OVERRIDABLE_STATIC(Instance);
    if (!instance) instance = &runtime::SceneObject::Create("WebRequestMgr").AddComponent<WebRequestMgr>();
    return *instance;
}

void WebRequestMgr::Get(const std::string& url, Action<WebRequest&> actionResult) {
    OVERRIDABLE(Get, url, actionResult);
    StartRoutine(Run(std::make_shared<WebRequest>(url), std::move(actionResult)));
}

void WebRequestMgr::DownloadFile(const std::string& url, const std::string& downloadFilePathAndName,
                                 Action<WebRequest&> actionResult) {
    OVERRIDABLE(DownloadFile, url, downloadFilePathAndName, actionResult);
    const auto request = std::make_shared<WebRequest>(url);
    request->SaveTo(downloadFilePathAndName);
    StartRoutine(Run(request, std::move(actionResult)));
}

void WebRequestMgr::Post(const std::string& serverURL, std::vector<runtime::FormSection> lstformData,
                         Action<WebRequest&> actionResult) {
    OVERRIDABLE(Post, serverURL, lstformData, actionResult);
    const auto request = std::make_shared<WebRequest>(serverURL, "POST");
    request->SetForm(std::move(lstformData));
    StartRoutine(Run(request, std::move(actionResult)));
}

void WebRequestMgr::GetText(const std::string& url, Action<const std::string&> actionResult) {
    OVERRIDABLE(GetText, url, actionResult);
    StartRoutine(Run(std::make_shared<WebRequest>(url), [actionResult](WebRequest& request) {
        const std::string text = request.succeeded() ? request.text() : "";
        if (text.empty()) LogFailure(noText, request.url());
        if (actionResult) actionResult(text);
    }));
}

void WebRequestMgr::GetTextData(const std::string& url, Action<const std::string&> actionResult) {
    OVERRIDABLE(GetTextData, url, actionResult);
    StartRoutine(FetchBytes(url, std::move(actionResult)));
}

void WebRequestMgr::GetTexture(const std::string& url, Action<std::shared_ptr<Texture>> actionResult) {
    OVERRIDABLE(GetTexture, url, actionResult);
    StartRoutine(FetchAsset<Texture>(url, &Texture::Decode,
                                     "GetTextureAsyn()/ Get Texture is error! url:", std::move(actionResult)));
}

void WebRequestMgr::GetAssetBundle(const std::string& url, Action<std::shared_ptr<AssetBundle>> actionResult) {
    OVERRIDABLE(GetAssetBundle, url, actionResult);
    StartRoutine(FetchBundle(url, std::move(actionResult)));
}

void WebRequestMgr::GetAudioClip(const std::string& url, Action<std::shared_ptr<AudioClip>> actionResult,
                                 runtime::AudioType audioType) {
    OVERRIDABLE(GetAudioClip, url, actionResult, audioType);
    const auto decode = [audioType](std::string_view bytes) { return AudioClip::Decode(bytes, audioType); };
    const auto finish = [actionResult](std::shared_ptr<AudioClip> clip) {
        if (clip && actionResult) actionResult(std::move(clip));
    };
    StartRoutine(FetchAsset<AudioClip>(url, decode, "GetAudioClipAsyn()/ Get AudioClip is error! url:", finish));
}

void WebRequestMgr::UploadByPut(const std::string& url, std::string contentBytes, Action<bool> actionResult) {
    OVERRIDABLE(UploadByPut, url, contentBytes, actionResult);
    const auto request = std::make_shared<WebRequest>(url, "PUT");
    request->SetBody(std::move(contentBytes), "");
    StartRoutine(Run(request, [actionResult](WebRequest& finished) {
        if (actionResult) actionResult(finished.succeeded());
    }));
}

}  // namespace QX::Framework
