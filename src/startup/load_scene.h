#pragma once

#include <map>

#include "runtime/scene/scene_object.h"

/// The preloader of a boot scene: it loads the start-up canvas and background from the package's "Res" bundles, and
/// then the scene "Logon". The shell's own start-up does not use it.
class LoadScene final : public runtime::Component {
public:
    static const runtime::Description description;
    /// The templates that have been loaded, by name. They outlive the boot scene.
    static inline std::map<std::string, std::shared_ptr<runtime::SceneObject>> FirstLoadPrefab;

    LoadScene();

    /// The bundle has no resource header. The action is not called after a failure.
    void LoadPrefab(const std::string& path, const std::function<void()>& action);

private:
    void OnStart() override;
};
