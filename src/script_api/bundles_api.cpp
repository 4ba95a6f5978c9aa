/*
 * Describes the asset bundle system to scripts, from the records of what a bundle contains up to
 * the manager that loads and unloads bundles. Bind runs four functions, one for each group of
 * types, and they share nothing but the Api passed to them. Members are bound by pointer,
 * overloaded ones through Select, and Defaults supplies trailing arguments that a script leaves
 * out, because a pointer to a function carries none of its C++ default arguments. Types without a
 * Constructor here can be used by a script only once native code hands it one.
 */
#include "modules/bundles/asset_bundle_manager.h"
#include "modules/bundles/image_collection.h"
#include "script/api.h"

namespace {

using namespace QX::Framework;
using script::Defaults;
using script::Select;
using Text = const std::string&;

// Binds what describes bundles before any is loaded: their export types, their data records, the
// reader of those records and the resolver of paths.
void BindIndex(script::Api& api) {
    using Kind = AssetBundleExportType;
    // The names are listed by hand but the values come from the enumerators, so renumbering the
    // C++ enum needs no change here, while a new enumerator stays unknown to scripts until it gets
    // an entry.
    api.Enum<Kind>("AssetBundleExportType", {{"Asset", Kind::Asset},
                                             {"Root", Kind::Root},
                                             {"RootAsset", Kind::RootAsset},
                                             {"Standalone", Kind::Standalone}});

    // No setter is given for these properties, nor a constructor for the class, so scripts get
    // these records to read and not to build.
    api.Class<AssetBundleData>("AssetBundleData")
        .Property("shortName", &AssetBundleData::shortName)
        .Property("fullName", &AssetBundleData::fullName)
        .Property("hash", &AssetBundleData::hash)
        .Property("debugName", &AssetBundleData::debugName)
        .Property("compositeType", &AssetBundleData::compositeType)
        .Property("dependencies", &AssetBundleData::dependencies)
        .Property("isAnalyzed", &AssetBundleData::isAnalyzed)
        .Property("dependList", &AssetBundleData::dependList);

    using Reader = AssetBundleDataReader;
    // Select with no types picks the Analyze that takes no arguments. An overload with parameters
    // would need an entry of its own to be reached from a script.
    api.Class<Reader>("AssetBundleDataReader")
        .Property("infoMap", &Reader::infoMap)
        .Method("GetAssetBundleInfo", &Reader::GetAssetBundleInfo)
        .Method("GetAssetBundleInfoByShortName", &Reader::GetAssetBundleInfoByShortName)
        .Method("GetFullName", &Reader::GetFullName)
        .Method("Analyze", Select<>(&Reader::Analyze));

    using Resolver = AssetBundlePathResolver;
    // Only BundleSaveDirName and BundleSavePath come with a setter as their second accessor.
    // GetBundleSourceFile gets true for its last argument when a script omits it, so a script that
    // wants the other behaviour has to pass false itself.
    api.Class<Resolver>("QX.Framework.AssetBundlePathResolver")
        .StaticField("instance", &Resolver::instance)
        .StaticField("m_szPlatformTAG", &Resolver::m_szPlatformTAG)
        .Property("BundleSaveDirName", &Resolver::BundleSaveDirName, &Resolver::SetBundleSaveDirName)
        .Property("BundleSavePath", &Resolver::BundleSavePath, &Resolver::SetBundleSavePath)
        .Property("HashCacheSaveFile", &Resolver::HashCacheSaveFile)
        .Property("DependFileName", &Resolver::DependFileName)
        .Property("BundleCacheDir", &Resolver::BundleCacheDir)
        .Method("GetBundleSourceFile", &Resolver::GetBundleSourceFile, Defaults(true));
}

// Binds the record of a loaded bundle, through which scripts hold it, create objects from it and
// let it go.
void BindRecords(script::Api& api) {
    using Info = AssetBundleInfo;
    using runtime::EngineObject;
    // Constructors are given by their parameter types, as C++ has no way to take a constructor's
    // address. Retain and Release come in matching pairs, without an argument or with an Owner.
    // Instantiate with a position and a rotation alone runs the three-argument form with true as
    // its flag. Require goes through lambdas whose parameter types say what a script passes, one
    // argument for the first and two for the second, and the inner call then picks the C++
    // overload. Of the properties, only isReady can be set; refCount and isUnused have no setter.
    api.Class<Info>("AssetBundleInfo")
        .Constructor<>()
        .Constructor<EngineObject*, std::string>()
        .Event("onUnloaded", &Info::onUnloaded)
        .Field("bundle", &Info::bundle)
        .Field("bundleName", &Info::bundleName)
        .Field("data", &Info::data)
        .Field("minLifeTime", &Info::minLifeTime)
        .Property("refCount", &Info::refCount)
        .Property("isUnused", &Info::isUnused)
        .Property("isReady", &Info::isReady, &Info::SetIsReady)
        .Property("mainObject", &Info::mainObject)
        .Method("AddDependency", &Info::AddDependency)
        .Method("ResetLifeTime", &Info::ResetLifeTime)
        .Method("Retain", Select<>(&Info::Retain))
        .Method("Retain", Select<Info::Owner>(&Info::Retain))
        .Method("Release", Select<>(&Info::Release))
        .Method("Release", Select<Info::Owner>(&Info::Release))
        .Method("Instantiate", Select<>(&Info::Instantiate))
        .Method("Instantiate", Select<bool>(&Info::Instantiate))
        .Method("Instantiate", Select<runtime::Vector3, runtime::Quaternion, bool>(&Info::Instantiate), Defaults(true))
        .Method("GetDepInfo", &Info::GetDepInfo)
        .Method("GetAllScenePaths", &Info::GetAllScenePaths)
        .Method("GetAllObjects", &Info::GetAllObjects)
        .Method("GetDepsAllObjects", &Info::GetDepsAllObjects)
        .Method("Require", [](Info& self, Info::Owner user) { return self.Require(user); })
        .Method("Require",
                [](Info& self, OrGone<runtime::Component> user, bool flag) { return self.Require(user, flag); })
        .Method("SetLockState", &Info::SetLockState)
        .Method("Dispose", &Info::Dispose)
        .Method("UnloadAB", &Info::UnloadAB);
}

// Binds what a script sees of a load under way: its state, its loader and its progress.
void BindLoaders(script::Api& api) {
    api.Enum<LoadState>("QX.Framework.LoadState", {{"State_None", LoadState::State_None},
                                                   {"State_Loading", LoadState::State_Loading},
                                                   {"State_Error", LoadState::State_Error},
                                                   {"State_Complete", LoadState::State_Complete}});

    using Loader = AssetBundleLoader;
    // A script can change a loader's prority, which goes through SetPrority, but nothing else on
    // it, because the other properties have no setter.
    api.Class<Loader>("QX.Framework.AssetBundleLoader")
        .Property("id", &Loader::id)
        .Property("prority", &Loader::prority, &Loader::SetPrority)
        .Property("bundleName", &Loader::bundleName)
        .Property("bundleData", &Loader::bundleData)
        .Property("bundleInfo", &Loader::bundleInfo)
        .Property("state", &Loader::state)
        .Property("isComplete", &Loader::isComplete);

    using Progress = AssetBundleLoadProgress;
    // Here percent is bound as a data member, while the rest are properties without a setter.
    api.Class<Progress>("QX.Framework.AssetBundleLoadProgress")
        .Field("percent", &Progress::percent)
        .Property("total", &Progress::total)
        .Property("complete", &Progress::complete)
        .Property("loader", &Progress::loader);
}

// Binds the manager, the entry point for loading and unloading bundles, and the image collection.
void BindManager(script::Api& api) {
    using Manager = AssetBundleManager;
    using Handler = Manager::LoadAssetCompleteHandler;
    // The members bound with Static and StaticField belong to the class and need no manager, while
    // Load, Init and the other methods run on one. Init with just a string fits only the first
    // overload, as only that one has a default, and gets a null QXEntry. Load with a name runs the
    // two-argument form with a null handler; Load with a name and 5 fits the form with the int,
    // again with a null handler. OnSpriteMappingReady is called right here, so the event it
    // returns at binding time is the one registered.
    api.Class<Manager>()
        .StaticField("version", &Manager::version)
        .StaticField("NAME", &Manager::NAME)
        .StaticField("enableLog", &Manager::enableLog)
        .Static("IsGlobalLoading", &Manager::IsGlobalLoading)
        .Static("IsGlobalLoaded", &Manager::IsGlobalLoaded)
        .Static("GetGlobalLoadedBundle", &Manager::GetGlobalLoadedBundle)
        .Static("MarkGlobalLoading", &Manager::MarkGlobalLoading)
        .Static("MarkGlobalLoaded", &Manager::MarkGlobalLoaded)
        .Static("ClearGlobalBundles", &Manager::ClearGlobalBundles)
        .Static("CheckBundleStatus", &Manager::CheckBundleStatus)
        .Field("moduleName", &Manager::moduleName)
        .Field("pathResolver", &Manager::pathResolver)
        .Event("onProgress", &Manager::onProgress)
        .Property("depInfoReader", &Manager::depInfoReader)
        .Property("isCurrentLoading", &Manager::isCurrentLoading)
        .Method("Init", Select<Text, const std::shared_ptr<QXEntry>&>(&Manager::Init), Defaults(nullptr))
        .Method("Init", Select<Text, const std::function<void()>&>(&Manager::Init))
        .Method("isExists", &Manager::isExists)
        .Method("IsInClude", &Manager::IsInClude)
        .Method("GetAssetBundleFullName", &Manager::GetAssetBundleFullName)
        .Method("Load", Select<Text, Handler>(&Manager::Load), Defaults(nullptr))
        .Method("Load", Select<Text, int, Handler>(&Manager::Load), Defaults(nullptr))
        .Method("GetLoaderCache", &Manager::GetLoaderCache)
        .Method("GetBundleInfo", &Manager::GetBundleInfo)
        .Method("SetUnloadState", &Manager::SetUnloadState)
        .Method("SetUnloadLimit", &Manager::SetUnloadLimit)
        .Method("UnloadUnusedBundle", &Manager::UnloadUnusedBundle, Defaults(false))
        .Method("RemoveBundle", &Manager::RemoveBundle)
        .Method("RemoveAll", &Manager::RemoveAll)
        .Method("ForceReloadBundle", &Manager::ForceReloadBundle)
        .Method("CheckAndResolveConflict", &Manager::CheckAndResolveConflict)
        .Method("CheckAndFixResourceIssues", &Manager::CheckAndFixResourceIssues)
        .Field("dynamicAtlasSpriteMapping", &Manager::dynamicAtlasSpriteMapping)
        .StaticEvent("OnSpriteMappingReady", Manager::OnSpriteMappingReady())
        .Method("DynamicAtlasCreator", &Manager::DynamicAtlasCreator)
        .Method("TriggerSpriteMappingReady", &Manager::TriggerSpriteMappingReady);

    // Scripts can create an ImageCollection and pass it on, but no member of it is bound.
    api.Class<ImageCollection>().Constructor<>();
}

// A group function that is not called from here binds nothing, so a new one has to be added to
// this list.
void Bind(script::Api& api) {
    BindIndex(api);
    BindRecords(api);
    BindLoaders(api);
    BindManager(api);
}

// The order in which objects like this one are initialised across source files is not fixed. This
// file must not count on another's types being registered first, such as QXEntry, which Init above
// takes and which is bound elsewhere.
const script::Binding binding(Bind);

}  // namespace
