#pragma once

#include "runtime/io/web_request.h"
#include "runtime/scene/component.h"

namespace runtime {
class AssetBundle;
class AudioClip;
class Texture;
enum class AudioType;
}  // namespace runtime

namespace QX::Framework {

/// Downloads and uploads that report to a callback, which may be null. It runs once, in a later frame.
/// Requests end with the component, and then no callback runs.
class WebRequestMgr final : public runtime::Component {
public:
    template <class T>
    using Action = std::function<void(T)>;

    static const runtime::Description description;

    WebRequestMgr();
    /// A scene load destroys this one. For requests that must outlast one, add the component to a kept object.
    static WebRequestMgr& Instance();

    // These three hand over the finished request, whatever its result.
    void Get(const std::string& url, Action<runtime::WebRequest&> actionResult);
    /// A failure leaves the old file.
    void DownloadFile(const std::string& url, const std::string& downloadFilePathAndName,
                      Action<runtime::WebRequest&> actionResult);
    void Post(const std::string& serverURL, std::vector<runtime::FormSection> lstformData,
              Action<runtime::WebRequest&> actionResult);

    /// "" for a failure.
    void GetText(const std::string& url, Action<const std::string&> actionResult);
    /// The bytes; "" for a failure, which includes taking longer than five seconds.
    void GetTextData(const std::string& url, Action<const std::string&> actionResult);
    /// These two give null for a failure.
    void GetTexture(const std::string& url, Action<std::shared_ptr<runtime::Texture>> actionResult);
    void GetAssetBundle(const std::string& url, Action<std::shared_ptr<runtime::AssetBundle>> actionResult);
    /// A failure is logged, and the callback does not run.
    void GetAudioClip(const std::string& url, Action<std::shared_ptr<runtime::AudioClip>> actionResult,
                      runtime::AudioType audioType);

    void UploadByPut(const std::string& url, std::string contentBytes, Action<bool> actionResult);

private:
    static inline runtime::Ref<WebRequestMgr> instance;
};

}  // namespace QX::Framework
