#include "core/shell_host.h"

#include "script/override.h"

ShellHost::ShellHost() {
    OVERRIDABLE_NEW(ShellHost);
    installed_ = this;
}

runtime::SceneObject& ShellHost::sceneObject() {
    OVERRIDABLE_STATIC(sceneObject);
    return *runtime::Ref(runtime::SceneObject::Find(objectName));
}
