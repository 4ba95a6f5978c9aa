/*
 * Lets scripts load assets and make web requests. Resources and asset bundles follow the same
 * path: a lambda gets a store, either the global one or the bundle's own, and asks it by name and
 * ClassInfo. A WebRequest is driven in steps instead: a script constructs it, sets headers, body
 * or form, sends it, and then reads its state and result through getters.
 */
#include "runtime/assets/asset_bundle.h"
#include "runtime/assets/bundle_cache.h"
#include "runtime/assets/data_asset.h"
#include "runtime/assets/resources.h"
#include "runtime/io/web_request.h"
#include "script/api.h"

namespace {

using namespace runtime;
using script::Defaults;

void Bind(script::Api& api) {
    using Name = const std::string&;
    using Type = const ClassInfo&;
    // Stands in for the type argument when a script leaves it out, so Load("icon") searches with
    // EngineObject's description. The four Load and LoadAll bindings below share it.
    const Values anyType = Defaults(EngineObject::description);

    api.Class<Asset>();
    api.Class<TextAsset>().Property("bytes", &TextAsset::bytes).Property("text", &TextAsset::text);
    api.Class<DataAsset>();
    api.Class<AssetBundleManifest>();

    api.Class<BundleCache>("Runtime.BundleCache")
        .StaticField("limit", &BundleCache::limit)
        .Static("Clear", &BundleCache::Clear);

    // store() is called inside the lambdas, once per script call, so Bind itself doesn't need the
    // store to be ready.
    api.Class<Resources>("Runtime.Resources")
        .Static(
            "Load", [](Name name, Type type) { return Resources::store().Load(name, type); }, anyType)
        .Static(
            "LoadAll", [](Name folder, Type type) { return Resources::store().LoadAll(folder, type); }, anyType)
        .Static("UnloadUnusedAssets", &Resources::UnloadUnusedAssets);

    // LoadAll takes just a type here: the lambda passes a fixed folder argument, whereas
    // Resources.LoadAll lets the script name the folder.
    api.Class<AssetBundle>()
        .Static("LoadFromMemory", &AssetBundle::LoadFromMemory, Defaults("bundle"))
        .Static("LoadFromFile", &AssetBundle::LoadFromFile, Defaults(0))
        .Property("assetNames", [](AssetBundle& self) { return self.store().entries(); })
        .Method("Contains", [](AssetBundle& self, Name name) { return self.store().Contains(name); })
        .Method(
            "Load", [](AssetBundle& self, Name name, Type type) { return self.store().Load(name, type); }, anyType)
        .Method(
            "LoadAll", [](AssetBundle& self, Type type) { return self.store().LoadAll("", type); }, anyType)
        .Method("Unload", &AssetBundle::Unload);

    using Result = WebRequest::Result;
    api.Enum<Result>("Runtime.WebRequest.Result", {{"InProgress", Result::InProgress},
                                                   {"Success", Result::Success},
                                                   {"ConnectionError", Result::ConnectionError},
                                                   {"ProtocolError", Result::ProtocolError},
                                                   {"DataProcessingError", Result::DataProcessingError}});

    // Four strings with two defaults: scripts must give the first two and may leave out the last
    // two.
    api.Class<FormSection>().Constructor<std::string, std::string, std::string, std::string>(Defaults("", ""));

    // With one constructor argument the second becomes "GET". Send is wrapped in a lambda that
    // returns nothing, so a result of the C++ call doesn't reach the script, which follows the
    // request through isDone, progress and result.
    api.Class<WebRequest>("Runtime.WebRequest")
        .Constructor<std::string, std::string>(Defaults("GET"))
        .Method("SetTimeout", &WebRequest::SetTimeout)
        .Method("SetHeader", &WebRequest::SetHeader)
        .Method("SetBody", &WebRequest::SetBody)
        .Method("SetForm", &WebRequest::SetForm)
        .Method("SaveTo", &WebRequest::SaveTo)
        .Method("Send", [](WebRequest& self) { self.Send(); })
        .Method("Abort", &WebRequest::Abort)
        .Method("GetResponseHeader", &WebRequest::GetResponseHeader)
        .Property("url", &WebRequest::url)
        .Property("isDone", &WebRequest::isDone)
        .Property("succeeded", &WebRequest::succeeded)
        .Property("result", &WebRequest::result)
        .Property("error", &WebRequest::error)
        .Property("responseCode", &WebRequest::responseCode)
        .Property("progress", &WebRequest::progress)
        .Property("downloadedBytes", &WebRequest::downloadedBytes)
        .Property("data", &WebRequest::data)
        .Property("text", &WebRequest::text);
}

const script::Binding binding(Bind);

}  // namespace
