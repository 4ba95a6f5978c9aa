#pragma once

#include "runtime/animation/skeleton_animation.h"

/// Calls plain callbacks when an animation of the skeleton on its object starts, ends or passes a named event.
class SkeletonEventHelper final : public runtime::Component {
public:
    /// Shared, so that it can be recognised when it is to be removed.
    using Handler = std::shared_ptr<runtime::Callable>;

    /// A callback that a template can give: a message for the components of an object.
    struct Call {
        Call();

        runtime::Ref<runtime::SceneObject> target;
        std::string message;
        std::string argument;
    };
    struct SkeletonFrameKey {
        SkeletonFrameKey();

        std::string key;
        std::vector<Call> handler;
    };

    static const runtime::Description description;
    static constexpr const char* START_EVENT = "START_EVENT";
    static constexpr const char* END_EVENT = "END_EVENT";

    SkeletonEventHelper();

    /// Subscribes to the skeleton. Each of `handlers` then replaces the callbacks that its key had.
    void Bind();
    void AddStartEventHandler(Handler callback);
    void RemoveStartEventHandler(Handler callback);
    void AddEndEventHandler(Handler callback);
    void RemoveEndEventHandler(Handler callback);
    void AddCustomEventHandler(const std::string& key, Handler callback);
    /// Null removes all of the key's callbacks.
    void RemoveCustomEventHandler(const std::string& key, Handler callback);
    void HandleEvent(runtime::TrackEntry& entry, const runtime::SkeletonEvent& event);
    void Clear();

    std::vector<SkeletonFrameKey> handlers;

private:
    void OnStart() override;
    void OnDestroy() override;

    void Add(const std::string& key, const Handler& callback);
    void Remove(const std::string& key, const Handler& callback);
    void Raise(const std::string& key) const;

    std::map<std::string, runtime::Event<>> keyFrameEventDict;
    runtime::Ref<runtime::SkeletonAnimation> skeletonComponent;
};
