#include "core/spawning/qx_spawn.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/spawning/copy_count.h"
#include "runtime/base/console.h"
#include "script/override.h"

using runtime::Describe;
using runtime::Ref;
using runtime::SceneObject;

namespace QX::Framework {
namespace {

void Park(const SceneObject& object) {
    object.transform().SetLocalPosition({10'000, 0, 0});
    object.transform().SetLocalScale({1, 1, 1});
}

void ForgetDestroyed(QXSpawn::Objects& list) {
    std::erase_if(list.items, [](const Ref<SceneObject>& object) { return !object; });
}

/// Takes objects off the front until it comes to one that still exists; null when there is none.
Ref<SceneObject> TakeFirst(QXSpawn::Objects& list) {
    Ref<SceneObject> first;
    while (!first && !list.items.empty()) {
        first = list.items.front();
        list.items.erase(list.items.begin());
    }
    return first;
}

}  // namespace

const runtime::Description QXSpawn::description = Describe<QXSpawn>("QX.Framework.QXSpawn")
                                                      .Field("parent", &QXSpawn::parent)
                                                      .HiddenField("templateObject", &QXSpawn::templateObject)
                                                      .HiddenField("count", &QXSpawn::count);

QXSpawn::QXSpawn() { OVERRIDABLE_NEW(QXSpawn); }

void QXSpawn::SetContainer(runtime::Transform* container) {
    OVERRIDABLE(SetContainer, container);
    parent = container;
}

void QXSpawn::SetGameObject(SceneObject* gameobject) {
    OVERRIDABLE(SetGameObject, gameobject);
    templateObject = gameobject;
}

std::string QXSpawn::Name() const {
    OVERRIDABLE(Name);
    return templateObject ? templateObject->name() : "";
}

std::shared_ptr<QXSpawn::Objects> QXSpawn::Live() const {
    OVERRIDABLE(Live);
    ForgetDestroyed(*Allot);
    return Allot;
}

int QXSpawn::Visible() const {
    OVERRIDABLE(Visible);
    return static_cast<int>(Live()->items.size());
}

SceneObject& QXSpawn::Fetch() {
    OVERRIDABLE(Fetch);
    Ref<SceneObject> object = TakeFirst(*UnAllot);
    if (!object) object = &Spawn(Visible() + 1, true);
    Allot->items.push_back(object);
    Park(*object);
    object->SetActive(true);
    return *object;
}

SceneObject& QXSpawn::Fetch(bool link) {
    OVERRIDABLE(Fetch, link);
    return Fetch();
}

runtime::Component* QXSpawn::Fetch(const std::string& compname) {
    OVERRIDABLE(Fetch, compname);
    const SceneObject& object = Fetch();
    const runtime::ClassInfo* type = runtime::ClassInfo::Find(compname);
    return type ? object.GetComponent(*type) : nullptr;
}

void QXSpawn::Recycle(SceneObject& go) {
    OVERRIDABLE(Recycle, go);
    const auto live = std::ranges::find(Allot->items, &go, &Ref<SceneObject>::get);
    if (live == Allot->items.end()) return runtime::Console::LogError("LFSpawn 回收异常 : " + go.name());
    Allot->items.erase(live);
    UnAllot->items.emplace_back(&go);
    go.transform().SetParent(parent);
    Park(go);
    go.SetActive(false);
}

void QXSpawn::Recycle(runtime::Component& comp) {
    OVERRIDABLE(Recycle, comp);
    Recycle(comp.sceneObject());
}

void QXSpawn::RecycleAll() {
    OVERRIDABLE(RecycleAll);
    // Counted, so that an override which recycles nothing cannot keep this going.
    for (int left = Visible(); left > 0 && Visible() > 0; --left) Recycle(*Allot->items.at(0));
}

void QXSpawn::Collect() {
    OVERRIDABLE(Collect);
    for (const Ref<SceneObject>& object : std::exchange(UnAllot->items, {})) {
        if (object) object->Destroy();
    }
}

void QXSpawn::Populate() {
    OVERRIDABLE(Populate);
    Cache(count);
}

void QXSpawn::Cache(int count) {
    OVERRIDABLE(Cache, count);
    if (!templateObject || !parent) return;
    CheckCopyCount(count);
    Clear();
    for (int made = 0; made < count; ++made) {
        SceneObject& object = Spawn(made + 1, false);
        UnAllot->items.emplace_back(&object);
    }
}

void QXSpawn::Clear() {
    OVERRIDABLE(Clear);
    Allot->items.clear();
    for (const Ref<SceneObject>& object : std::exchange(UnAllot->items, {})) {
        if (object) object->DestroyImmediate();
    }
}

SceneObject& QXSpawn::Spawn(int number, bool active) {
    OVERRIDABLE(Spawn, number, active);
    if (!templateObject || !parent) throw std::logic_error("the cache lacks its template or its container");
    const Ref<SceneObject> copy = &SceneObject::Instantiate(*templateObject, parent, true);
    copy->SetName(fmt::format("{}({})", Name(), number));
    Park(*copy);
    copy->SetActive(active);
    return *copy;
}

const runtime::Description QXSpawner::description =
    Describe<QXSpawner, Component>("QX.Framework.QXSpawner").Field("SpawnList", &QXSpawner::SpawnList);

QXSpawner::QXSpawner() { OVERRIDABLE_NEW(QXSpawner); }

std::shared_ptr<QXSpawn> QXSpawner::Catch(int index) const {
    OVERRIDABLE(Catch, index);
    if (SpawnList.empty()) return nullptr;
    if (index < 0 || index >= std::ssize(SpawnList)) throw std::out_of_range("the index is out of range");
    return SpawnList[index];
}

std::shared_ptr<QXSpawn> QXSpawner::Catch(const std::string& gameobjectname) const {
    OVERRIDABLE(Catch, gameobjectname);
    for (const auto& spawn : std::vector(SpawnList)) {
        if (spawn && spawn->Name() == gameobjectname) return spawn;
    }
    return nullptr;
}

std::shared_ptr<QXSpawn> QXSpawner::Default() const {
    OVERRIDABLE(Default);
    return Catch(0);
}

void QXSpawner::ContextPopulate() {
    OVERRIDABLE(ContextPopulate);
    for (const auto& spawn : std::vector(SpawnList)) {
        if (!spawn) continue;
        spawn->SetContainer(&transform());
        spawn->Populate();
    }
}

}  // namespace QX::Framework
