#include "core/spawning/qx_object_pool.h"

#include "core/spawning/copy_count.h"
#include "script/override.h"

using runtime::Ref;
using runtime::SceneObject;
using runtime::Transform;

namespace QX::Framework {

QXObjectPool::QXObjectPool() { OVERRIDABLE_NEW(QXObjectPool); }

QXObjectPool& QXObjectPool::instance() {
    OVERRIDABLE_STATIC(instance);
    if (!instance_) instance_ = std::make_shared<QXObjectPool>();
    return *instance_;
}

SceneObject* QXObjectPool::FetchPoolObj(SceneObject* pref, bool active, bool forceDestroy, Transform* parent) {
    OVERRIDABLE(FetchPoolObj, pref, active, forceDestroy, parent);
    if (!pref) return nullptr;
    const Identity key = pref->weak_from_this();
    std::deque<Identity>& queue = goInstPoolDic_[key];
    if (DropIfDestroyed(queue)) return nullptr;

    Ref<SceneObject> copy = queue.empty() ? nullptr : leakProtectDic_[queue.front()];
    if (copy && !copy->activeInHierarchy()) {
        leakProtectDic_.erase(queue.front());
        queue.pop_front();
    } else {
        copy = &SceneObject::Instantiate(*pref, parent);
    }
    if (!forceDestroy) Keep(key, *copy);

    const Transform& original = pref->transform();
    copy->transform().SetPosition(original.position());
    copy->transform().SetRotation(original.rotation());
    copy->transform().SetLocalScale(original.worldScale());
    copy->SetActive(active);
    return copy;
}

void QXObjectPool::ReturnPoolObj(SceneObject* inst, Transform* parent) {
    OVERRIDABLE(ReturnPoolObj, inst, parent);
    if (!inst) return;
    if (!leakProtectDic_.contains(inst->weak_from_this())) return inst->Destroy();
    inst->transform().SetParent(parent);
    inst->SetActive(false);
}

void QXObjectPool::PreFetchObj(SceneObject* pref, int cnt, Transform* parent) {
    OVERRIDABLE(PreFetchObj, pref, cnt, parent);
    if (!pref) return;
    CheckCopyCount(cnt);
    std::vector<Ref<SceneObject>> copies;
    for (int made = 0; made < cnt && !pref->IsDestroyed(); ++made) {
        while (DropIfDestroyed(goInstPoolDic_[pref->weak_from_this()])) continue;
        copies.emplace_back(FetchPoolObj(pref));
    }
    for (const Ref<SceneObject>& copy : copies) ReturnPoolObj(copy, parent);
}

void QXObjectPool::ClearAllPool() {
    OVERRIDABLE(ClearAllPool);
    for (const auto& [identity, copy] : leakProtectDic_) {
        if (copy) copy->Destroy();
    }
    goInstPoolDic_.clear();
    leakProtectDic_.clear();
}

void QXObjectPool::Keep(const Identity& pref, SceneObject& copy) {
    OVERRIDABLE(Keep, pref, copy);
    copy.KeepAcrossScenes();
    goInstPoolDic_[pref].push_back(copy.weak_from_this());
    leakProtectDic_[copy.weak_from_this()] = &copy;
}

bool QXObjectPool::DropIfDestroyed(std::deque<Identity>& queue) {
    OVERRIDABLE(DropIfDestroyed, queue);
    if (queue.empty() || leakProtectDic_[queue.front()]) return false;
    leakProtectDic_.erase(queue.front());
    queue.pop_front();
    return true;
}

}  // namespace QX::Framework
