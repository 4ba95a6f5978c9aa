#pragma once

#include "modules/legacy/text_asset_host.h"
#include "runtime/scene/component.h"
#include "script/environment.h"

/// Fetches an older module's manifest and indexes its scripts, for a caller that brings its own loader.
class ModuleLoadRes final : public TextAssetHost<ModuleLoadRes, runtime::Component> {
public:
    static const runtime::Description description;

    ModuleLoadRes();

    void InitData(const std::string& module_, std::shared_ptr<script::Environment> luaevn);
    /// The action runs once the scripts are indexed, and never after a failure.
    void LoadRes(std::function<void()> action);
    runtime::Routine GetModuleXml();
    runtime::Routine LoadModuleFile(std::string path, std::string fileName);
    /// The local address of the module's folder, with its "/".
    std::string ModulePath() const;
    std::string LoadLuaByFileStream(const std::string& fileName) const;

    std::string modulenName;
    std::shared_ptr<script::Environment> s_luaEnv = script::Environment::Create();
};
