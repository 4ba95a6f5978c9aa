/*
 * Fills a package folder that the shell can start from, and drives that start. Boot packs before
 * it creates the host, since creating it begins the start-up, and then runs frames until the log
 * shows that the scripts' turn has come.
 */
#include "support/shell_sandbox.h"

#include "core/config/settings.h"
#include "core/shell_host.h"
#include "runtime/io/files.h"
#include "runtime/io/preferences.h"
#include "startup/lua_main.h"
#include "support/process.h"

using namespace runtime;

ShellSandbox::ShellSandbox() {
    const std::string resources = Built("sample/package/resources");
    // When the sample's resources have not been built, the package is left without them and
    // nothing is thrown.
    if (files::IsFolder(resources)) files::CopyTree(resources, package / "resources");
    Preferences::SetInt("PrivacyAgreed_test.app_1.0", 1);
}

void ShellSandbox::Pack(qxpack::Files sources) {
    // Entries that the caller gave are kept; these two only fill gaps.
    sources.try_emplace("Hall/ScriptLua/LuaMain.lua", "function InitGame() end");
    sources.try_emplace("Tovrel/module.json", R"({"main": true})");
    const TempFolder modules;
    for (const auto& [path, content] : sources) modules.Write(path, content);
    const Settings& settings = Settings::Current();
    qxpack::WriteFiles(
        qxpack::PackPackage({modules.path(), settings.keys.resource, settings.codePatch.fileName, startOfTime}),
        package.path());
}

void ShellSandbox::CreateHost() { LuaMain::Instance(); }

void ShellSandbox::Boot(qxpack::Files sources) {
    Pack(std::move(sources));
    CreateHost();
    // Lines from an earlier start count too, so a second Boot needs ClearLog first.
    RunUntil([this] { return CountLogged("BeginExecuteLua - 开始执行Lua") > 0; });
}

std::string ShellSandbox::InModule(const std::string& source) {
    return RunIn(*Ref(ShellHost::Get().CurrentLuaEnv().get()), source);
}
