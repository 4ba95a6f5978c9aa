#pragma once

#include "core/config/settings.h"
#include "modules/bundles/asset_bundle_manager.h"
#include "modules/game_types_mgr.h"
#include "runtime/io/files.h"
#include "support/fixtures.h"

/// A running shell with installed bundles. The test's scripts have `Manager(module)`, the hall's as `hall`, and
/// `Note(label)`, which makes a handler that adds the label and the outcome to `notes` and keeps `got[label]`.
class BundleTest : public ShellTest {
protected:
    /// Boots, and then installs the module sources as `qxpack` packs them.
    void Install(const qxpack::Files& sources) {
        Boot();
        const TempFolder modules;
        for (const auto& [path, content] : sources) modules.Write(path, content);
        const Settings& settings = Settings::Current();
        for (const auto& [path, bytes] : qxpack::PackRelease({modules.path(), settings.keys.resource, "", startOfTime}))
            data.Write("635/" + path, bytes);
        QX::Framework::GameTypesMgr::SwitchGame("Tovrel", {});
        Lua(R"(
            Manager, Bundles = QX.GameTypesMgr.GetBundleManager, QX.AssetBundleManager
            hall, notes, got = Manager("Hall"), {}, {}
            function Note(label)
                return function(info)
                    got[label] = info
                    notes[#notes + 1] = label .. (not info and ":nil" or not info.bundle and ":empty" or "")
                end
            end)");
        ClearLog();
    }

    /// Runs the chunk and then frames until no manager is loading. Gives the notes that were made meanwhile.
    std::string Settle(const std::string& source) {
        Lua("notes = {} " + source);
        RunUntil([] {
            return std::ranges::none_of(QX::Framework::AssetBundleManager::All(),
                                        &QX::Framework::AssetBundleManager::isCurrentLoading);
        });
        return Lua("return table.concat(notes, ' ')");
    }
};

/// Sources for bundles of the hall that each hold one text, with the members of "dependencies" in "module.json".
inline qxpack::Files TextBundles(const std::vector<std::string>& names, const std::string& dependencies = "") {
    qxpack::Files sources{{"Hall/module.json", R"({"dependencies": {)" + dependencies + "}}"}};
    for (const std::string& name : names) sources["Hall/bundles/" + name + "/" + name + ".txt"] = "text of " + name;
    return sources;
}

inline std::vector<std::string> NumberedNames(int count) {
    std::vector<std::string> names;
    for (int number = 1; number <= count; ++number) names.push_back("b" + std::to_string(number));
    return names;
}
