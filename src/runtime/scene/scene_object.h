#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "runtime/scene/transform.h"

namespace runtime {

/// A named node of the scene that carries components. The scene owns it; everyone else holds a `Ref`.
///
/// A template is a tree of these outside the scene. It is never active, and `Instantiate` copies it in.
class SceneObject final : public EngineObject {
public:
    using Children = std::vector<std::shared_ptr<SceneObject>>;

    static const Description description;

    /// A new, active object in the scene.
    static SceneObject& Create(std::string name = "SceneObject", Transform* parent = nullptr);
    /// A new template.
    static std::shared_ptr<SceneObject> CreateTemplate(std::string name);
    /// Copies an object or a template, with all below it, into the scene under the name "<name>(Clone)".
    /// References to objects inside the original lead to their copies.
    static SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr,
                                    bool keepWorldPlacement = false);

    /// The first active object of that name or path. A path may start at any depth, unless it begins with "/".
    static SceneObject* Find(std::string_view path);
    /// The top-level objects of the scene.
    static std::vector<SceneObject*> Roots();
    /// The components of a class on the scene's active objects.
    static std::vector<Component*> FindAllOfType(const ClassInfo& type);
    template <class T>
    static T* FindOfType() {
        for (const SceneObject* root : Roots()) {
            if (T* found = root->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }

    Transform& transform() const { return static_cast<Transform&>(*components_.front()); }
    SceneObject* parent() const { return parent_; }
    /// The live list: do not run callbacks while walking it.
    const Children& children() const { return children_; }
    /// The names from the top-level object down, divided by "/".
    std::string path() const;
    /// This object and all below it, each before its children. Without `includeInactive`, it leaves out every
    /// branch whose own flag is off.
    std::vector<SceneObject*> Subtree(bool includeInactive = true) const;

    bool activeSelf() const { return activeSelf_; }
    /// Whether it and everything above it is active, in the scene.
    bool activeInHierarchy() const { return active_; }
    void SetActive(bool active);
    /// From 0 to 31.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Has this object survive scene loads, for as long as it is a top-level one.
    void KeepAcrossScenes() { kept_ = true; }
    bool keptAcrossScenes() const { return kept_; }

    /// On an active object, the component has had its `OnCreate` when this returns.
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(Attach(std::make_shared<T>()));
    }
    Component& AddComponent(const ClassInfo& type);
    template <class T>
    T& GetOrAddComponent() {
        T* existing = GetComponent<T>();
        return existing ? *existing : AddComponent<T>();
    }

    /// A snapshot; the transform comes first.
    std::vector<Component*> components() const;
    /// `T` may be an interface.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return OfClass<T>(components());
    }
    /// These three include the object itself.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return OfClass<T>(ComponentsBelow(includeInactive));
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        const std::vector<T*> all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    T* GetComponentInParent() const {
        T* own = GetComponent<T>();
        return own || !parent_ ? own : parent_->GetComponentInParent<T>();
    }

    Component* GetComponent(const ClassInfo& type) const;
    std::vector<Component*> GetComponents(const ClassInfo& type) const;
    std::vector<Component*> GetComponentsInChildren(const ClassInfo& type, bool includeInactive = false) const;
    Component* GetComponentInChildren(const ClassInfo& type, bool includeInactive = false) const;
    Component* GetComponentInParent(const ClassInfo& type) const;

    /// Has every component `Receive` the message; false when none knows it.
    bool Send(const std::string& message, const std::string& argument = "");

    void DestroyImmediate() override;
    bool IsSceneOwned() const override { return parent_ || !isTemplate_; }

    ~SceneObject() override;

private:
    friend class Component;
    friend class Transform;
    friend class World;

    explicit SceneObject(std::string name);

    template <class T>
    static std::vector<T*> OfClass(const std::vector<Component*>& components) {
        std::vector<T*> matching;
        for (Component* component : components) {
            if (T* match = dynamic_cast<T*>(component)) matching.push_back(match);
        }
        return matching;
    }
    std::vector<Component*> ComponentsBelow(bool includeInactive) const;

    Component& Attach(std::shared_ptr<Component> component);
    void Remove(Component& component);

    /// The list that holds this object; null for the top of a template.
    Children* Siblings() const;
    std::shared_ptr<SceneObject> Detach();
    /// Moves without any callback and gives the old parent. `AnnounceMove` follows once the placement is settled.
    SceneObject* MoveUnder(SceneObject* parent);
    void AnnounceMove(SceneObject* oldParent);
    int SiblingIndex() const;
    void MoveAmongSiblings(int index);
    /// Calls a callback on those of this object's components that have been created.
    void Notify(void (Component::*callback)());

    /// Brings `active_` up to date in this branch, and lists the objects for which it changed.
    void UpdateActiveFlags(std::vector<SceneObject*>& changed);
    static void RefreshComponents(const std::vector<SceneObject*>& objects);
    void RefreshActive();

    SceneObject* parent_ = nullptr;
    Children children_;
    std::vector<std::shared_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool active_ = false;
    /// Set on the top of a template.
    bool isTemplate_ = true;
    bool kept_ = false;
    bool dying_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return sceneObject().GetComponent<T>();
}

}  // namespace runtime
