#pragma once

#include "runtime/base/collections.h"
#include "runtime/scene/scene_object.h"

namespace QX::Framework {

/// Copies of one template under one container, each either live or idle. Copies that are idle or have just been
/// handed out stand far out of view. One that is destroyed elsewhere is forgotten.
class QXSpawn final : public runtime::Object {
public:
    using SceneObject = runtime::SceneObject;
    using Objects = runtime::List<runtime::Ref<SceneObject>>;

    static const runtime::Description description;

    runtime::Ref<runtime::Transform> parent;
    /// The idle copies, oldest first.
    std::shared_ptr<Objects> UnAllot = std::make_shared<Objects>();

    QXSpawn();

    void SetContainer(runtime::Transform* container);
    void SetGameObject(SceneObject* gameobject);
    /// Of the template; "" without one.
    std::string Name() const;
    /// In the order in which they were handed out.
    std::shared_ptr<Objects> Live() const;
    int Visible() const;

    /// The oldest idle copy, or a new one, which needs the template and the container. `link` has no effect.
    SceneObject& Fetch();
    SceneObject& Fetch(bool link);
    /// These two give a component of the fetched copy, or null.
    runtime::Component* Fetch(const std::string& compname);
    template <class T>
    T* Fetch() {
        return Fetch().GetComponent<T>();
    }

    /// An object that is not live is logged and left alone.
    void Recycle(SceneObject& go);
    void Recycle(runtime::Component& comp);
    void RecycleAll();
    /// Destroys the idle copies.
    void Collect();
    /// Both start afresh with that many idle copies: they destroy the idle ones and let go of the live ones.
    void Populate();
    void Cache(int count);

private:
    void Clear();
    SceneObject& Spawn(int number, bool active);

    runtime::Ref<SceneObject> templateObject;
    int count = 10;
    const std::shared_ptr<Objects> Allot = std::make_shared<Objects>();
};

/// Holds the caches that the art has set up.
class QXSpawner final : public runtime::Component {
public:
    static const runtime::Description description;

    std::vector<std::shared_ptr<QXSpawn>> SpawnList;

    QXSpawner();

    /// Null when there are no caches at all; otherwise an index outside them throws.
    std::shared_ptr<QXSpawn> Catch(int index) const;
    /// By the template's name; null when there is none.
    std::shared_ptr<QXSpawn> Catch(const std::string& gameobjectname) const;
    std::shared_ptr<QXSpawn> Default() const;
    /// Populates every cache under this object.
    void ContextPopulate();
};

}  // namespace QX::Framework
