#include "modules/game_types_mgr.h"
#include "runtime/loop/loop.h"
#include "script/override.h"
#include "startup/load_resource.h"
#include "startup/lua_main.h"

using namespace QX::Framework;

/// Answers the lower layers for the start-up layer.
class LuaMainHost final : public ShellHost {
public:
    LuaMainHost() { OVERRIDABLE_NEW(LuaMainHost); }

    void QueueMainThread(std::function<void()> action) override {
        OVERRIDABLE(QueueMainThread, action);
        const bool reachesHost = runtime::Loop::IsMainThread() && LuaMain::mInstance;
        reachesHost ? LuaMain::mInstance->QueueMainThread(std::move(action)) : LuaMain::queue_.Push(std::move(action));
    }

    GameModel gameModel() const override {
        OVERRIDABLE(gameModel);
        return LuaMain::Instance().gameModel;
    }
    GameEnv gameEnv() const override {
        OVERRIDABLE(gameEnv);
        return LuaMain::Instance().gameEnv;
    }
    bool& isCheckUpdate() override {
        OVERRIDABLE(isCheckUpdate);
        return LuaMain::Instance().isCheckUpdate;
    }

    runtime::SharedDictionary<std::string, std::string> lowResFiles() const override {
        OVERRIDABLE(lowResFiles);
        return LuaMain::Instance().lowResFiles;
    }

    void BeginExecuteLua() override {
        OVERRIDABLE(BeginExecuteLua);
        LuaMain::Instance().BeginExecuteLua();
    }

    void LoadMoreGameMainResoures(const std::string& module, const std::function<void()>& callback) override {
        OVERRIDABLE(LoadMoreGameMainResoures, module, callback);
        LoadResource::Instance().LoadMoreGameMainResoures(module, callback);
    }

    std::shared_ptr<script::Environment> CurrentLuaEnv() const override {
        OVERRIDABLE(CurrentLuaEnv);
        return GameTypesMgr::curretItem ? GameTypesMgr::curretItem->GetLuaEnv() : nullptr;
    }

    void LogTiming(const std::string& label) const override {
        OVERRIDABLE(LogTiming, label);
        LuaMain::LogTiming(label);
    }
};

namespace {

LuaMainHost host;

}  // namespace
