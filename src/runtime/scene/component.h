#pragma once

#include <array>
#include <vector>

#include "runtime/loop/task.h"
#include "runtime/scene/engine_object.h"

namespace runtime {

class SceneObject;
class Transform;

/// The callbacks that the loop makes again and again.
enum class Callback { FixedStep, Frame, LateFrame };

/// A piece of behaviour on a scene object. Add one with `SceneObject::AddComponent`.
///
/// `OnCreate` runs once, when the object is first active. `OnEnable` and `OnDisable` bracket the times when the
/// component is enabled on an active object. `OnStart` runs once, before the first repeating callback.
/// `OnDestroy` runs if `OnCreate` did. An error in any of them is logged and goes no further.
class Component : public EngineObject {
public:
    static const Description description;

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Throws until the component has been added to an object, as in its constructor.
    SceneObject& sceneObject() const;
    Transform& transform() const;
    /// A component goes by the name of its object.
    const std::string& name() const override;
    void SetName(std::string name) override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    /// Defined in scene_object.h.
    template <class T>
    T* GetComponent() const;

    /// Runs the routine up to its first wait. It ends with this component, and when the object is deactivated.
    /// On an inactive object, an error is logged and nothing runs.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Has `Receive` called with the message after `delay` game seconds, and then every `interval` if that is
    /// above zero. Throws when the class describes no such message.
    void Invoke(const std::string& message, float delay, float interval = 0);
    /// For these two, an empty message stands for any.
    void CancelInvoke(const std::string& message = "");
    bool IsInvoking(const std::string& message = "") const;
    /// Calls the method that the class describes under this name; false when there is none.
    bool Receive(const std::string& message, const std::string& argument);

    void DestroyImmediate() override;
    bool IsSceneOwned() const override { return true; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
    /// This object, or one above it, has a new parent.
    virtual void OnParentChanged() {}
    /// A child has come, gone or changed places.
    virtual void OnChildrenChanged() {}

private:
    friend class Loop;
    friend class SceneObject;
    friend class World;

    // Reaching one of these shows that the class does not override it, so the loop stops visiting for it.
    virtual void OnFixedStep() { Decline(Callback::FixedStep); }
    virtual void OnFrame() { Decline(Callback::Frame); }
    virtual void OnLateFrame() { Decline(Callback::LateFrame); }
    void Decline(Callback callback);

    /// Makes the callbacks that the present state of the component and its object calls for.
    void Refresh();
    /// The last callbacks.
    void Finish();

    static constexpr int unlisted = -1;
    static constexpr int declined = -2;

    SceneObject* object_ = nullptr;
    /// The position in the world's list for each `Callback`.
    std::array<int, 3> places_{unlisted, unlisted, unlisted};
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool finished_ = false;
    bool hasRoutines_ = false;
};

}  // namespace runtime
