/*
 * Registers the scene graph for scripts: objects, components, transforms, routines and scene
 * loading. SceneObject and Component share their component searches through one template, which
 * uses ObjectOf to get from either of them to the object that is searched. Bind then chains the
 * members particular to each class onto the binding the template returns.
 */
#include "runtime/scene/scene_object.h"
#include "runtime/scene/scenes.h"
#include "script/api.h"

namespace {

using namespace runtime;
using script::Defaults;

// The overload for an object returns it unchanged, so the template can call ObjectOf without
// knowing which of the two types it has.
SceneObject& ObjectOf(SceneObject& object) { return object; }
// A component leads to the object it sits on.
SceneObject& ObjectOf(Component& component) { return component.sceneObject(); }

/// A component answers these for its object.
template <class T>
script::ClassBinding<T> BindComponentSearch(script::Api& api) {
    using Type = const ClassInfo&;
    // The compiler picks the ObjectOf overload from T, so component.GetComponent(type) searches
    // the component's object just as a call on the object would. Using the template for a third
    // type takes another ObjectOf overload, unless the type derives from one of these two. The
    // child searches pass false for inactive when a script leaves it out.
    return api.Class<T>()
        .Method("GetComponent", [](T& self, Type type) { return ObjectOf(self).GetComponent(type); })
        .Method("GetComponents", [](T& self, Type type) { return ObjectOf(self).GetComponents(type); })
        .Method("GetComponentInParent", [](T& self, Type type) { return ObjectOf(self).GetComponentInParent(type); })
        .Method(
            "GetComponentInChildren",
            [](T& self, Type type, bool inactive) { return ObjectOf(self).GetComponentInChildren(type, inactive); },
            Defaults(false))
        .Method(
            "GetComponentsInChildren",
            [](T& self, Type type, bool inactive) { return ObjectOf(self).GetComponentsInChildren(type, inactive); },
            Defaults(false));
}

void Bind(script::Api& api) {
    // Assigning name runs SetName. Destroy gets 0 as its last argument when called without one;
    // DestroyImmediate has no default.
    api.Class<EngineObject>()
        .Property("name", &EngineObject::name, &EngineObject::SetName)
        .Method("Destroy", &EngineObject::Destroy, Defaults(0))
        .Method("DestroyImmediate", &EngineObject::DestroyImmediate);

    // AddComponent returns the address of the new component because a lambda with a deduced return
    // type drops the reference and would return the component by value. activeSelf has no setter,
    // so a script switches an object through SetActive. Instantiate may be called without its last
    // two arguments, which become null and false.
    BindComponentSearch<SceneObject>(api)
        .Factory(&SceneObject::Create, Defaults("SceneObject", nullptr))
        .Static("Instantiate", &SceneObject::Instantiate, Defaults(nullptr, false))
        .Static("Find", &SceneObject::Find)
        .Static("FindAllOfType", &SceneObject::FindAllOfType)
        .Static("Roots", &SceneObject::Roots)
        .Property("transform", &SceneObject::transform)
        .Property("path", &SceneObject::path)
        .Property("activeSelf", &SceneObject::activeSelf)
        .Property("activeInHierarchy", &SceneObject::activeInHierarchy)
        .Property("layer", &SceneObject::layer, &SceneObject::SetLayer)
        .Method("SetActive", &SceneObject::SetActive)
        .Method("KeepAcrossScenes", &SceneObject::KeepAcrossScenes)
        .Method("AddComponent", [](SceneObject& self, const ClassInfo& type) { return &self.AddComponent(type); })
        .Method("Send", &SceneObject::Send, Defaults(""));

    // Invoke's last argument becomes 0 when omitted. CancelInvoke and IsInvoking can also be
    // called without their last argument, so both have to handle the default given here.
    BindComponentSearch<Component>(api)
        .Property("sceneObject", &Component::sceneObject)
        .Property("transform", &Component::transform)
        .Property("isActiveAndEnabled", &Component::isActiveAndEnabled)
        .Method("StartRoutine", &Component::StartRoutine)
        .Method("StopAllRoutines", &Component::StopAllRoutines)
        .Method("Invoke", &Component::Invoke, Defaults(0))
        .Method("CancelInvoke", &Component::CancelInvoke, Defaults(""))
        .Method("IsInvoking", &Component::IsInvoking, Defaults(""));

    // A routine has no members, but a name for the errors of a script that passes something else.
    Describe<Routine>("Runtime.Routine");
    api.Class<RoutineHandle>("Runtime.RoutineHandle")
        .Method("IsRunning", &RoutineHandle::IsRunning)
        .Method("Stop", &RoutineHandle::Stop);

    // Assigning parent goes through a lambda because a setter takes one value and SetParent has a
    // second parameter. The lambda leaves that one to the C++ default, while the SetParent method
    // fills it from Defaults(true); a change to one doesn't carry over to the other. worldScale,
    // root, childCount and children can't be assigned.
    api.Class<Transform>()
        .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Property("position", &Transform::position, &Transform::SetPosition)
        .Property("rotation", &Transform::rotation, &Transform::SetRotation)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
        .Property("worldScale", &Transform::worldScale)
        .Property("parent", &Transform::parent, [](Transform& self, Transform* parent) { self.SetParent(parent); })
        .Property("root", &Transform::root)
        .Property("childCount", &Transform::childCount)
        .Property("children", &Transform::children)
        .Method("Rotate", &Transform::Rotate)
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Method("SetParent", &Transform::SetParent, Defaults(true))
        .Method("IsChildOf", &Transform::IsChildOf)
        .Method("GetChild", &Transform::GetChild)
        .Method("Find", &Transform::Find)
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling);

    // loaded() is called while Bind runs, so the binding gets the event itself and not a function
    // to fetch it later.
    api.Class<Scenes>("Runtime.Scenes")
        .Static("Load", &Scenes::Load)
        .Static("LoadAsync", &Scenes::LoadAsync)
        .StaticProperty("current", &Scenes::current)
        .StaticEvent("loaded", Scenes::loaded());

    // isDone and progress can be read only, while allowActivation is a plain field that a script
    // may write during a load; no setter runs, so the loading code sees the change when it next
    // reads the field.
    api.Class<SceneLoad>("Runtime.SceneLoad")
        .Property("isDone", &SceneLoad::isDone)
        .Property("progress", &SceneLoad::progress)
        .Field("allowActivation", &SceneLoad::allowActivation);
}

// This object is what gets Bind registered; without it the function would compile but never be
// used.
const script::Binding binding(Bind);

}  // namespace
