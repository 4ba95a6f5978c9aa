#include "modules/bundles/mobile_asset_bundle_loader.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "modules/bundles/asset_bundle_manager.h"
#include "modules/game_types_mgr.h"
#include "net/web/web_request_mgr.h"
#include "runtime/base/strings.h"
#include "runtime/io/local_address.h"
#include "runtime/io/web_request.h"
#include "script/override.h"
#include "storage/ciphers/des_help.h"
#include "storage/files/file_utils.h"

namespace QX::Framework {
namespace {

using runtime::AssetBundle;
using runtime::Ref;

/// Dependencies are started recursively, and "dep.all" must not be able to exhaust the stack.
constexpr size_t longestChain = 4096;

/// Logs why not.
bool HasContent(const std::string& file) {
    if (!FileUtils::FileExist(file)) {
        Debugger::LogError("AssetBundle文件不存在: " + file);
        return false;
    }
    try {
        const uint64_t size = runtime::local::SizeOf(file);
        Debugger::Log(fmt::format("AssetBundle文件大小: {} 字节", size));
        if (size > 0) return true;
        Debugger::LogError("AssetBundle文件为空: " + file);
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("检查文件信息失败: ") + error.what());
    }
    return false;
}

/// What follows the resource header. Logs and gives "" on failure.
std::string ReadPayload(const std::string& file) {
    Debugger::Log("开始解密AssetBundle文件...");
    try {
        std::string payload = FileUtils::FileDecryptReturnByte(file, DESHelp::c_sKeyRes);
        if (payload.empty()) {
            Debugger::LogError("AssetBundle解密失败或解密后为空: " + file);
        } else {
            Debugger::Log(fmt::format("AssetBundle解密成功，大小: {} 字节", payload.size()));
        }
        return payload;
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("AssetBundle解密异常: ") + error.what());
        return "";
    }
}

void ReportNoBundle(const std::string& file, size_t size, std::string head) {
    Debugger::LogError("无法加载AssetBundle--->" + file);
    Debugger::LogError("可能原因: 文件损坏、解密失败、或不是有效的AssetBundle文件");
    Debugger::LogError(fmt::format("解密后数据大小: {} 字节", size));
    std::ranges::replace_if(
        head, [](unsigned char byte) { return byte < ' ' || byte > '~'; }, '?');
    if (size > 3) Debugger::LogError("解密后数据头部: " + head);
    for (const char* advice :
         {"建议检查:", "1. 是否有其他AssetBundle包含相同的资源文件", "2. 是否在多个地方同时加载了相同的AssetBundle",
          "3. 是否AssetBundle文件被损坏或格式不正确"}) {
        Debugger::LogError(advice);
    }
}

/// Logs and gives null on failure.
runtime::Task<std::shared_ptr<AssetBundle>> ReadBundle(std::string file) {
    std::string payload = HasContent(file) ? ReadPayload(file) : "";
    if (payload.empty()) co_return nullptr;

    const size_t size = payload.size();
    const std::string head = payload.substr(0, 4);
    Debugger::Log("开始加载AssetBundle...");
    try {
        auto loading = AssetBundle::LoadFromMemoryAsync(std::move(payload), file);
        const std::shared_ptr<AssetBundle> bundle = co_await loading;
        bundle ? Debugger::Log("LoadFromPackage success-----> " + file) : ReportNoBundle(file, size, head);
        co_return bundle;
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("AssetBundle加载异常: ") + error.what());
        Debugger::LogError("异常堆栈: " + runtime::StackTraceOf(error));
        co_return nullptr;
    }
}

}  // namespace

MobileAssetBundleLoader::MobileAssetBundleLoader() { OVERRIDABLE_NEW(MobileAssetBundleLoader); }

void MobileAssetBundleLoader::Start() {
    OVERRIDABLE(Start);
    if (_hasError || state == LoadState::State_Error) return Error();
    if (state == LoadState::State_Complete) return Complete();
    if (state == LoadState::State_Loading || !bundleManager) return;
    state = LoadState::State_Loading;
    LoadDepends();
}

void MobileAssetBundleLoader::LoadDepends() {
    OVERRIDABLE(LoadDepends);
    if (starting_.size() >= longestChain) {
        Debugger::LogError("AssetBundleLoader: too long a chain of dependencies at " + bundleName);
        return Error();
    }
    // Looked up anew for every load, since a forced reload replaces a dependency's loader.
    std::vector<std::shared_ptr<AssetBundleLoader>> loaders;
    for (const std::string& name : bundleData->dependencies)
        loaders.push_back(bundleManager->CreateLoader(runtime::ToLower(name), {}));
    depLoaders = loaders;
    RefreshPrority();

    // The walk itself counts as one, or a dependency that fails at once would pass for the last.
    _currentLoadingDepCount = 1;
    {
        starting_.push_back(this);
        const runtime::Finally leave([] { starting_.pop_back(); });
        for (const auto& dependency : loaders) {
            if (!bundleManager) return;
            if (!dependency || dependency->isComplete() || ClosesCycle(*dependency)) continue;
            ++_currentLoadingDepCount;
            dependency->onComplete.push_back([self = Ref(this)](const std::shared_ptr<AssetBundleInfo>& record) {
                if (self) runtime::Share(*self)->OnDepComplete(record);
            });
            dependency->Start();
        }
    }
    --_currentLoadingDepCount;
    CheckDepComplete();
}

bool MobileAssetBundleLoader::ClosesCycle(const AssetBundleLoader& dependency) {
    OVERRIDABLE_STATIC(ClosesCycle, dependency);
    if (dependency.state != LoadState::State_Loading) return false;
    const auto first = std::ranges::find(starting_, &dependency);
    if (first == starting_.end()) return false;
    std::string cycle;
    for (MobileAssetBundleLoader* loader : std::span(first, starting_.end())) {
        loader->onCycle_ = true;
        cycle += loader->bundleName + " -> ";
    }
    Debugger::LogError("AssetBundleLoader: dependency cycle " + cycle + dependency.bundleName);
    return true;
}

void MobileAssetBundleLoader::OnDepComplete(const std::shared_ptr<AssetBundleInfo>& record) {
    OVERRIDABLE(OnDepComplete, record);
    --_currentLoadingDepCount;
    CheckDepComplete();
}

void MobileAssetBundleLoader::CheckDepComplete() {
    OVERRIDABLE(CheckDepComplete);
    if (_currentLoadingDepCount != 0 || !bundleManager) return;
    onCycle_ ? Error() : bundleManager->Enqueue(*this);
}

void MobileAssetBundleLoader::LoadBundle() {
    OVERRIDABLE(LoadBundle);
    if (!FindSourceFile()) return Complete();
    bundleManager->StartRoutine(Run(runtime::Share(*this)));
}

bool MobileAssetBundleLoader::FindSourceFile() {
    OVERRIDABLE(FindSourceFile);
    std::string& source = _assetBundleSourceFile;
    source = bundleManager->Resolver()->GetBundleSourceFile(bundleName, true);
    const std::string tag = "AssetBundleLoader LoadBundle() ";
    Debugger::Log(tag + "bundleName: " + bundleName);
    Debugger::Log(tag + "_assetBundleSourceFile: " + source);
    Debugger::Log(tag + "bundleManager.moduleName: " + bundleManager->moduleName);
    const std::string hall = bundleManager->SiblingModule(Constant::HallGameName);
    const std::string hallFile = GamePath::GetDeviceResPath(hall, true) + "/" + bundleName;
    Debugger::Log(tag + "hallfilePath: " + hallFile);

    if (FileUtils::FileExist(source)) {
        Debugger::Log("AssetBundle _assetBundleSourceFile文件存在：" + source);
        return true;
    }
    if (!FileUtils::FileExist(hallFile)) {
        source = GamePath::GetStreamAssetPath(hall, true) + "/" + bundleName;
        return FileUtils::FileExist(source);
    }
    Debugger::Log("AssetBundle hallfilePath文件存在：" + hallFile);
    source = hallFile;
    if (!GameTypesMgr::GetBundleManager(hall, nullptr).GetBundleInfo(bundleName)) return true;
    Debugger::Log("当前资源在大厅已经加载" + bundleName);
    return false;
}

runtime::Routine MobileAssetBundleLoader::Run(std::shared_ptr<MobileAssetBundleLoader> loader) {
    OVERRIDABLE_STATIC_ROUTINE(Run, loader);
    try {
        co_await loader->LoadFromPackage();
    } catch (const std::exception& error) {
        runtime::ReportUnhandled(error);
        if (loader->state == LoadState::State_Loading) loader->Complete();
    }
}

runtime::Routine MobileAssetBundleLoader::LoadFromPackage() {
    OVERRIDABLE_ROUTINE(LoadFromPackage);
    if (state == LoadState::State_Error) co_return;
    WebRequestMgr::Instance().Get(_assetBundleSourceFile, [self = runtime::Share(*this)](runtime::WebRequest& request) {
        if (!self->bundleManager) return;
        if (!request.succeeded()) {
            Debugger::LogError("从包中加载AssetBundle请求失败: " + request.error());
            return self->Error();
        }
        self->_bundle = AssetBundle::LoadFromMemory(request.TakeData(), self->bundleName);
        if (self->_bundle) return self->Complete();
        Debugger::LogError("从包中加载AssetBundle失败: " + self->bundleName);
        self->Error();
    });
}

void MobileAssetBundleLoader::Complete() {
    OVERRIDABLE(Complete);
    if (!bundleManager) return;
    state = LoadState::State_Complete;
    if (!bundleInfo) {
        const auto record = bundleManager->CreateBundleInfo(*this, nullptr, std::exchange(_bundle, nullptr));
        bundleInfo = record;
        Ref(record.get())->SetIsReady(true);
        // The end of a batch resets only what was asked for by name, and a forced sweep may come before it.
        record->ResetLifeTime();
        record->resetLoader.Add([self = Ref(this)](AssetBundleInfo& disposed) {
            if (self) self->OnBundleUnload(disposed);
        });
        for (const auto& dependency : std::vector(depLoaders)) record->AddDependency(dependency->bundleInfo.get());
    }
    AssetBundleLoader::Complete();
}

void MobileAssetBundleLoader::OnBundleUnload(AssetBundleInfo& record) {
    OVERRIDABLE(OnBundleUnload, record);
    // An old record that is disposed a second time must not disturb the load that has followed it.
    if (&record != bundleInfo.get()) return;
    bundleInfo = nullptr;
    state = LoadState::State_None;
    SetPrority(0);
}

void MobileAssetBundleLoader::Error() {
    OVERRIDABLE(Error);
    _hasError = true;
    state = LoadState::State_Error;
    bundleInfo = nullptr;
    depLoaders.clear();
    AssetBundleLoader::Error();
}

AndroidAssetBundleLoader::AndroidAssetBundleLoader() { OVERRIDABLE_NEW(AndroidAssetBundleLoader); }

runtime::Routine AndroidAssetBundleLoader::LoadFromPackage() {
    OVERRIDABLE_ROUTINE(LoadFromPackage);
    Debugger::Log("LoadFromPackage -----> " + _assetBundleSourceFile);
    AssetBundleManager::CheckBundleStatus(bundleName);
    _bundle = co_await TakeRegistered();
    if (!_bundle) {
        holdsMark_ = true;
        const runtime::Finally release([this] { ReleaseMark(); });
        AssetBundleManager::MarkGlobalLoading(bundleName);
        _bundle = co_await ReadBundle(_assetBundleSourceFile);
        if (_bundle) AssetBundleManager::MarkGlobalLoaded(bundleName, _bundle.get());
    }
    Complete();
}

runtime::Task<std::shared_ptr<AssetBundle>> AndroidAssetBundleLoader::TakeRegistered() {
    OVERRIDABLE_ROUTINE(TakeRegistered);
    if (AssetBundleManager::IsGlobalLoaded(bundleName)) {
        Debugger::Log("AssetBundleManager: " + bundleName + " 已全局加载，直接使用");
        const std::shared_ptr<AssetBundle> registered = AssetBundleManager::GetGlobalLoadedBundle(bundleName);
        if (!registered) Debugger::LogWarning("全局AssetBundle为null，可能是被意外卸载，重新加载: " + bundleName);
        co_return registered;
    }
    if (!AssetBundleManager::IsGlobalLoading(bundleName)) co_return nullptr;
    Debugger::Log("AssetBundleManager: " + bundleName + " 正在全局加载中，等待完成");
    while (AssetBundleManager::IsGlobalLoading(bundleName)) co_await runtime::NextFrame();
    co_return AssetBundleManager::GetGlobalLoadedBundle(bundleName);
}

void AndroidAssetBundleLoader::ReleaseMark() {
    OVERRIDABLE_CLEANUP(ReleaseMark);
    if (std::exchange(holdsMark_, false)) AssetBundleManager::UnmarkGlobalLoading(bundleName);
}

void AndroidAssetBundleLoader::Abandon() {
    OVERRIDABLE(Abandon);
    ReleaseMark();
    MobileAssetBundleLoader::Abandon();
}

IOSAssetBundleLoader::IOSAssetBundleLoader() { OVERRIDABLE_NEW(IOSAssetBundleLoader); }

runtime::Routine IOSAssetBundleLoader::LoadFromPackage() {
    OVERRIDABLE_ROUTINE(LoadFromPackage);
    _assetBundleSourceFile = bundleManager->Resolver()->GetBundleSourceFile(bundleName, false);
    _bundle = co_await AssetBundle::LoadFromFileAsync(_assetBundleSourceFile);
    Complete();
}

}  // namespace QX::Framework
