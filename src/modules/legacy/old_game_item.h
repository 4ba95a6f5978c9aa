#pragma once

#include "modules/game_item_base.h"
#include "modules/legacy/text_asset_host.h"

/// The host of an older module, whose scripts are in the installed "textAsset.ab". The shell never makes one.
class OldGameItem final : public TextAssetHost<OldGameItem, GameItemBase> {
public:
    static constexpr const char* luaClassName = "LuaMain";
    static constexpr const char* luaClassFuc = "InitGame";

    OldGameItem();

    /// Shows the module's start-up interface, and then starts `InitEnvironment`.
    void InitLua() override;
    /// Put off until the scripts are indexed; a later call replaces one that waits.
    void SwitchExecut(const runtime::Values& objs) override;
    void ExecutLua(const runtime::Values& objs);
    /// Only the last segment of the name counts. Throws when there is no such script.
    std::string CustomLoader(std::string& filepath);
    /// The installed folder, with its "/".
    std::string ModulePath() const;

    /// Loads the scripts, runs the entry script and calls its `awake`.
    runtime::Routine InitEnvironment();
    runtime::Routine GetModuleXml();
    runtime::Routine LoadModuleFile(std::string path, std::string fileName);
};
