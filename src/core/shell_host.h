#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/base/collections.h"
#include "runtime/scene/scene_object.h"

namespace script {
class Environment;
}

namespace QX::Framework {

/// Where scripts and resources come from: the package, the project folder, or the downloaded data.
enum class GameModel { Local = 0, Editor = 1, Remote = 2 };
/// The quality of the resources.
enum class GameEnv { High = 0, Mid = 1, Low = 2 };

}  // namespace QX::Framework

/// The little that the lower layers need of the start-up layer, which fills it in before `main`.
class ShellHost {
public:
    /// The name of the host's scene object, which carries the managers.
    static constexpr const char* objectName = "Main";

    static ShellHost& Get() { return *installed_; }
    /// Throws when there is none.
    static runtime::SceneObject& sceneObject();

    /// From any thread; see `LuaMain::QueueMainThread`.
    virtual void QueueMainThread(std::function<void()> action) = 0;
    virtual QX::Framework::GameModel gameModel() const = 0;
    virtual QX::Framework::GameEnv gameEnv() const = 0;
    virtual bool& isCheckUpdate() = 0;
    /// From a lower-case bundle name to its low-resolution substitute.
    virtual runtime::SharedDictionary<std::string, std::string> lowResFiles() const = 0;
    virtual void BeginExecuteLua() = 0;
    /// Shows a legacy module's start-up interface, and then calls back; see `LoadResource`.
    virtual void LoadMoreGameMainResoures(const std::string& module, const std::function<void()>& callback) = 0;
    /// The environment of the current module; null before the first switch.
    virtual std::shared_ptr<script::Environment> CurrentLuaEnv() const = 0;
    /// Logs the present time stamp followed by the label.
    virtual void LogTiming(const std::string& label) const = 0;

protected:
    ShellHost();
    ~ShellHost() = default;

private:
    static inline ShellHost* installed_ = nullptr;
};
