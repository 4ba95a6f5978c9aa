/*
 * Keeps track of who uses one loaded bundle, and hands out its assets. Use is recorded twice over:
 * as a count, which other records raise through AddDependency, and as a list of owners; isUnused
 * wants both at zero. Assets are reached through LiveBundle, because the bundle may be unloaded
 * while the record still points to it. Dispose undoes it all: it withdraws and unloads the bundle,
 * gives back the counts on the dependencies, and raises the events last, when the record is
 * already empty.
 */
#include "modules/bundles/asset_bundle_info.h"

#include <algorithm>

#include "core/logging/debuger.h"
#include "core/logging/debugger.h"
#include "core/time/time_sys.h"
#include "modules/bundles/asset_bundle_manager.h"
#include "runtime/loop/application.h"
#include "runtime/loop/time.h"
#include "runtime/scene/cloning.h"
#include "runtime/scene/world.h"
#include "script/override.h"

using namespace runtime;
using QX::Framework::AssetBundleManager;

namespace {

// A null type is answered before the conversion to a class, which needs a real one.
AssetBundleInfo::Assets AssetsOf(AssetBundle& bundle, const Value& type) {
    return type.IsNull() ? AssetBundleInfo::Assets() : bundle.store().LoadAll("", Convert<ClassInfo>::From(type));
}

}  // namespace

AssetBundleInfo::AssetBundleInfo() { OVERRIDABLE_NEW(AssetBundleInfo); }

AssetBundleInfo::AssetBundleInfo(EngineObject* mainObject, const std::string& bundleName) {
    OVERRIDABLE_NEW(AssetBundleInfo, mainObject, bundleName);
    this->bundleName = bundleName;
    _mainObject = mainObject;
}

std::shared_ptr<AssetBundle> AssetBundleInfo::LiveBundle() const {
    OVERRIDABLE(LiveBundle);
    return bundle && !bundle->IsDestroyed() ? bundle : nullptr;
}

std::string AssetBundleInfo::Label() const {
    OVERRIDABLE(Label);
    return "AssetBundle '" + bundleName + "'";
}

// Who uses it.

int AssetBundleInfo::refCount() const {
    OVERRIDABLE(refCount);
    return _refCount;
}

void AssetBundleInfo::SetRefCount(int count) {
    OVERRIDABLE(SetRefCount, count);
    _refCount = count;
}

bool AssetBundleInfo::isReady() const {
    OVERRIDABLE(isReady);
    return _isReady;
}

void AssetBundleInfo::SetIsReady(bool ready) {
    OVERRIDABLE(SetIsReady, ready);
    // Does not start the life time. That is left to ResetLifeTime, which the manager calls at the
    // end of a batch.
    _isReady = ready;
}

bool AssetBundleInfo::isUnused() {
    OVERRIDABLE(isUnused);
    // UpdateReference drops the destroyed owners as it counts, so asking changes the list. The
    // time must be exceeded: with a reset at 100 and a `minLifeTime` of 60, the record is still in
    // use at 160 and unused just after.
    return !_isLoacked && _isReady && refCount() <= 0 && UpdateReference() == 0 &&
           static_cast<float>(Time::gameTime() - _readyTime) > minLifeTime;
}

void AssetBundleInfo::AddDependency(AssetBundleInfo* target) {
    OVERRIDABLE(AddDependency, target);
    // A repeated target adds nothing, so that the single Release in Dispose balances the single
    // Retain here.
    if (!target || std::ranges::count(deps->items, Share(*target)) > 0) return;
    deps->items.push_back(Share(*target));
    target->Retain();
    // This entry entitles the record to one Release on the target later. It goes by name, so
    // `bundleName` must be set before and stay the same.
    target->depChildren.push_back(bundleName);
}

SharedList<std::shared_ptr<AssetBundleInfo>> AssetBundleInfo::GetDepInfo() const {
    OVERRIDABLE(GetDepInfo);
    return deps;
}

void AssetBundleInfo::Retain() {
    OVERRIDABLE(Retain);
    // Goes through the accessors, so that an override of either sees the change.
    SetRefCount(refCount() + 1);
}

void AssetBundleInfo::Release() {
    OVERRIDABLE(Release);
    SetRefCount(refCount() - 1);
}

void AssetBundleInfo::Retain(Owner owner) {
    OVERRIDABLE(Retain, owner);
    if (!owner) throw std::invalid_argument("Please set the user!");
    // Those that are gone leave as well: with the sweep off, nothing else would ever drop them.
    std::erase_if(references, [&](const EngineObject* held) { return !held || held == owner; });
    // An owner is listed once however often it retains, and a single Release with it ends its use.
    references.push_back(owner);
}

void AssetBundleInfo::Release(Owner owner) {
    OVERRIDABLE(Release, owner);
    std::erase(references, owner.get());
}

int AssetBundleInfo::UpdateReference() {
    OVERRIDABLE(UpdateReference);
    std::erase(references, nullptr);
    return static_cast<int>(references.size());
}

void AssetBundleInfo::ResetLifeTime() {
    OVERRIDABLE(ResetLifeTime);
    if (_isReady) _readyTime = Time::gameTime();
}

void AssetBundleInfo::SetLockState(bool lock) {
    OVERRIDABLE(SetLockState, lock);
    if (_isReady) _isLoacked = lock;
}

// What it holds.

EngineObject* AssetBundleInfo::mainObject() {
    OVERRIDABLE(mainObject);
    // The first asset is loaded on demand and then kept. Until the record is ready, this gives
    // what `_mainObject` holds and leaves the bundle alone.
    if (_mainObject.object() || !_isReady) return _mainObject.As<EngineObject>();
    Debugger::Log("mainObject " + bundleName);
    const std::shared_ptr<AssetBundle> live = LiveBundle();
    if (!live) {
        // The caller gets null this time. If the new load succeeds, a later call finds the main
        // object.
        RequestAgain();
        return nullptr;
    }
    if (live->store().entries().empty()) {
        Debugger::LogError(Label() + " 没有资源文件");
        return nullptr;
    }
    const std::string first = live->store().entries().front();
    try {
        _mainObject = live->LoadFirst();
        if (_mainObject.IsNull()) Debugger::LogError(Label() + " 加载资源失败: " + first);
    } catch (const std::exception& error) {
        Debugger::LogError(Label() + " 获取mainObject时发生异常: " + error.what());
    }
    return _mainObject.As<EngineObject>();
}

void AssetBundleInfo::RequestAgain() {
    OVERRIDABLE(RequestAgain);
    Debugger::LogError(Label() + " 为null，无法获取mainObject");
    Debugger::LogWarning("尝试重新加载AssetBundle: " + bundleName);
    AssetBundleManager* manager = AssetBundleManager::Any();
    if (!manager) return;
    // The callback holds a share of this record, since Load removes records without a live bundle
    // from the manager. The record that comes back need not be this one; this one then takes over
    // its bundle.
    manager->Load(std::string(bundleName), [self = Share(*this)](const std::shared_ptr<AssetBundleInfo>& reloaded) {
        const std::shared_ptr<AssetBundle> live = reloaded ? reloaded->LiveBundle() : nullptr;
        if (!live) return Debugger::LogError("重新加载失败: " + self->bundleName);
        Debugger::Log("重新加载成功: " + self->bundleName);
        self->bundle = live;
        try {
            self->_mainObject = live->LoadFirst();
            Debugger::Log("重新获取mainObject成功: " + self->bundleName);
        } catch (const std::exception& error) {
            Debugger::LogError("重新获取mainObject失败: " + self->bundleName + ", 错误: " + error.what());
        }
    });
}

EngineObject* AssetBundleInfo::Require(Owner user) {
    OVERRIDABLE(Require, user);
    // The user becomes an owner even if the main object turns out to be null. The template form
    // retains only on success.
    Retain(user);
    return mainObject();
}

EngineObject* AssetBundleInfo::Require(OrGone<Component> component, bool flag) {
    OVERRIDABLE(Require, component, flag);
    return Require(flag && component ? Owner(&component->sceneObject()) : Owner(component.get()));
}

SceneObject* AssetBundleInfo::Instantiate() {
    OVERRIDABLE(Instantiate);
    return Instantiate(true);
}

SceneObject* AssetBundleInfo::Instantiate(bool enable) {
    OVERRIDABLE(Instantiate, enable);
    const std::shared_ptr<SceneObject> copy = CopyTemplate(enable);
    return copy ? &World::Get().Adopt(copy, nullptr) : nullptr;
}

SceneObject* AssetBundleInfo::Instantiate(Vector3 position, Quaternion rotation, bool enable) {
    OVERRIDABLE(Instantiate, position, rotation, enable);
    const std::shared_ptr<SceneObject> copy = CopyTemplate(enable);
    if (!copy) return nullptr;
    copy->transform().SetLocalPosition(position);
    copy->transform().SetLocalRotation(rotation);
    return &World::Get().Adopt(copy, nullptr);
}

std::shared_ptr<SceneObject> AssetBundleInfo::CopyTemplate(bool enable) {
    OVERRIDABLE(CopyTemplate, enable);
    auto* original = dynamic_cast<SceneObject*>(mainObject());
    if (!original) return nullptr;
    // Set on the template itself, so that the copy starts out in this state. The template keeps it
    // until the next call sets it again.
    original->SetActive(enable);
    const std::shared_ptr<SceneObject> copy = Clone(*original);
    // The copy keeps the record in use for as long as it exists, without any call to Release.
    Retain(copy.get());
    return copy;
}

std::vector<std::string> AssetBundleInfo::GetAllScenePaths() const {
    OVERRIDABLE(GetAllScenePaths);
    Debugger::Log("GetAllScenePaths~~~");
    return Ref(LiveBundle().get())->scenePaths();
}

AssetBundleInfo::Assets AssetBundleInfo::GetAllObjects(const Value& type) const {
    OVERRIDABLE(GetAllObjects, type);
    if (const auto live = LiveBundle()) return AssetsOf(*live, type);
    Engine::Debuger::LogError("AssetBundleInfo 当前ab资源已被卸载或未加载上来" + bundleName);
    return {};
}

AssetBundleInfo::Assets AssetBundleInfo::GetDepsAllObjects(const Value& type) const {
    OVERRIDABLE(GetDepsAllObjects, type);
    Assets all;
    // Covers direct dependencies only, and passes over those without a live bundle. The copy of
    // the list keeps the loop intact if loading changes the dependencies.
    for (const auto& dependency : std::vector(deps->items)) {
        if (const auto live = dependency->LiveBundle()) std::ranges::move(AssetsOf(*live, type), back_inserter(all));
    }
    return all;
}

// Letting it go.

void AssetBundleInfo::Dispose() {
    OVERRIDABLE(Dispose);
    Debugger::Log("AssetBundleInfo.Dispose: " + bundleName);
    // From here on isUnused is false, and ResetLifeTime and SetLockState have no effect.
    _isReady = _isLoacked = false;
    UnloadBundle();
    // The list is emptied first, so that a second Dispose releases nothing again.
    for (const auto& dependency : std::exchange(deps->items, {})) {
        // A dependency that was disposed first no longer counts this record.
        const auto child = std::ranges::find(dependency->depChildren, bundleName);
        // If A needs B and B went first, B's count is already 0 and its list empty. A Release now
        // would take the count to -1.
        if (child == dependency->depChildren.end()) continue;
        dependency->depChildren.erase(child);
        dependency->Release();
    }
    depChildren.clear();
    references.clear();
    SetRefCount(0);
    _mainObject = {};
    resetLoader.RaiseGuarded(*this);
    onUnloaded.RaiseGuarded(*this);
}

void AssetBundleInfo::UnloadBundle() {
    OVERRIDABLE(UnloadBundle);
    // Must come before UnloadAB, which clears the `bundle` that the registry entry is compared
    // with. It also keeps others from picking the bundle up during the delay below.
    AssetBundleManager::WithdrawGlobalBundle(*this);
    if (Application::platform() != Platform::IOS && Application::platform() != Platform::Windows) return UnloadAB();
    using namespace QX::Framework;
    // The task's share keeps the record alive after the manager has dropped it. On these platforms
    // Dispose raises its events while the bundle is still loaded.
    TimeSys::Instance().AddTimeTask([self = Share(*this)](int) { self->UnloadAB(); }, 1, 1, PETimeUnit::Second, false);
}

void AssetBundleInfo::UnloadAB() {
    OVERRIDABLE(UnloadAB);
    const std::shared_ptr<AssetBundle> live = LiveBundle();
    // Let go before the unloading, so that a second call only warns, even if this one fails.
    bundle = nullptr;
    if (!live) return Debugger::LogWarning(Label() + " 已经是null，无需卸载");
    try {
        live->Unload(false);
        Debugger::Log("unloadAB " + bundleName);
    } catch (const std::exception& error) {
        Debugger::LogError("卸载" + Label() + " 时发生异常: " + error.what());
    }
}
