#pragma once

#include <deque>
#include <map>

#include "runtime/scene/scene_object.h"

namespace QX::Framework {

/// Copies of templates, kept for reuse. An inactive copy counts as idle.
class QXObjectPool final : public runtime::Object {
public:
    using SceneObject = runtime::SceneObject;

    QXObjectPool();
    /// The shared pool.
    static QXObjectPool& instance();

    /// Looks only at the copy that was handed out longest ago: it is reused when idle, and if it has been destroyed
    /// the result is null. `parent` is for a new copy. With `forceDestroy` the pool does not keep the result.
    SceneObject* FetchPoolObj(SceneObject* pref, bool active = true, bool forceDestroy = false,
                              runtime::Transform* parent = nullptr);
    /// Destroys an object that the pool does not keep.
    void ReturnPoolObj(SceneObject* inst, runtime::Transform* parent = nullptr);
    /// Leaves at least `cnt` idle copies.
    void PreFetchObj(SceneObject* pref, int cnt = 1, runtime::Transform* parent = nullptr);
    /// Destroys every copy, idle or not.
    void ClearAllPool();

private:
    /// Unlike an address, it never comes to stand for a later object.
    using Identity = std::weak_ptr<runtime::Object>;

    void Keep(const Identity& pref, SceneObject& copy);
    /// Forgets the copy at the head of the queue if it has been destroyed, and says so.
    bool DropIfDestroyed(std::deque<Identity>& queue);

    static inline std::shared_ptr<QXObjectPool> instance_;

    /// By template, the copies in the order in which they were handed out.
    std::map<Identity, std::deque<Identity>, std::owner_less<>> goInstPoolDic_;
    std::map<Identity, runtime::Ref<SceneObject>, std::owner_less<>> leakProtectDic_;
};

}  // namespace QX::Framework
