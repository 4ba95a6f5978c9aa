#pragma once

#include <string>

#include "runtime/base/event.h"

namespace runtime {

/// A scene on its way in; see `Scenes::LoadAsync`.
class SceneLoad final : public Object {
public:
    /// True once the scene is in place, or has failed.
    bool isDone = false;
    /// 0.9 when the scene has been read and waits for `allowActivation`.
    float progress = 0;
    bool allowActivation = true;
};

/// Loads scenes: "scenes/<name>.json" of the package, or else of a loaded bundle. A load destroys every top-level
/// object that is not kept across scenes. A broken scene leaves the present one in place.
class Scenes {
public:
    /// Throws an error that names the scene. A load asked for during another follows that one.
    static void Load(const std::string& name);
    /// Loads in a later frame. An error is logged.
    static std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);

    /// The name of the present scene.
    static const std::string& current();
    /// Raised with the name, after the new objects have been created.
    static Event<const std::string&>& loaded();
};

}  // namespace runtime
