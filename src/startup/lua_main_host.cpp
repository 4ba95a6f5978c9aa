#include "modules/game_types_mgr.h"
#include "runtime/loop/loop.h"
#include "startup/load_resource.h"
#include "startup/lua_main.h"

using namespace QX::Framework;

/// Answers the lower layers for the start-up layer.
class LuaMainHost final : public ShellHost {
public:
    void QueueMainThread(std::function<void()> action) override {
        const bool reachesHost = runtime::Loop::IsMainThread() && LuaMain::mInstance;
        reachesHost ? LuaMain::mInstance->QueueMainThread(std::move(action)) : LuaMain::queue_.Push(std::move(action));
    }

    GameModel gameModel() const override { return LuaMain::Instance().gameModel; }
    GameEnv gameEnv() const override { return LuaMain::Instance().gameEnv; }
    bool& isCheckUpdate() override { return LuaMain::Instance().isCheckUpdate; }

    runtime::SharedDictionary<std::string, std::string> lowResFiles() const override {
        return LuaMain::Instance().lowResFiles;
    }

    void BeginExecuteLua() override { LuaMain::Instance().BeginExecuteLua(); }

    void LoadMoreGameMainResoures(const std::string& module, const std::function<void()>& callback) override {
        LoadResource::Instance().LoadMoreGameMainResoures(module, callback);
    }

    std::shared_ptr<script::Environment> CurrentLuaEnv() const override {
        return GameTypesMgr::curretItem ? GameTypesMgr::curretItem->GetLuaEnv() : nullptr;
    }

    void LogTiming(const std::string& label) const override { LuaMain::LogTiming(label); }
};

namespace {

LuaMainHost host;

}  // namespace
