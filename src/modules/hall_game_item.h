#pragma once

#include <unordered_map>

#include "modules/game_item_base.h"

namespace QX::Framework {

/// The host of every module, the hall and the games alike. All start at the same entry script.
class HallGameItem final : public GameItemBase {
public:
    static constexpr const char* luaClassName = "Hall/ScriptLua/LuaMain";
    static constexpr const char* luaClassFuc = "InitGame";

    HallGameItem();

    void InitLua() override;
    void SwitchExecut(const runtime::Values& objs) override;

    /// The source for a `require` name, from the script bundles or from a file as the script mode says.
    /// It rewrites the name into the script's path, unless the answer comes from the cache.
    std::optional<std::string> CustomLoader(std::string& filepath);

private:
    std::optional<std::string> LoadFromBundles(std::string& filepath) const;
    std::optional<std::string> LoadFromFile(std::string& filepath) const;

    /// By the name as it was asked for.
    std::unordered_map<std::string, std::optional<std::string>> luaDicts;
};

}  // namespace QX::Framework
