#include "script/api.h"
#include "startup/load_resource.h"
#include "startup/lua_main.h"

namespace {

using namespace QX::Framework;

void Bind(script::Api& api) {
    api.Enum<GameModel>("QX.Framework.GameModel",
                        {{"Local", GameModel::Local}, {"Editor", GameModel::Editor}, {"Remote", GameModel::Remote}});
    api.Enum<GameEnv>("QX.Framework.GameEnv", {{"High", GameEnv::High}, {"Mid", GameEnv::Mid}, {"Low", GameEnv::Low}});
    api.Enum<GameServer>(
        "QX.Framework.GameServer",
        {{"开发服", GameServer::开发服}, {"测试服1", GameServer::测试服1}, {"测试服2", GameServer::测试服2}});

    api.Class<LuaMain>()
        .Static("Instance", &LuaMain::Instance)
        .Static("GetTimeStamp", &LuaMain::GetTimeStamp)
        .Static("AsyncResourceCleanup", &LuaMain::AsyncResourceCleanup)
        .StaticField("isWebGL", &LuaMain::isWebGL)
        .Method("BeginExecuteLua", &LuaMain::BeginExecuteLua)
        .Method("Optimize", &LuaMain::Optimize)
        .Method("QueueMainThread", &LuaMain::QueueMainThread);

    api.Class<LoadResource>()
        .StaticProperty("Instance", [] { return &LoadResource::Instance(); })
        .Method("Screenshot", &LoadResource::Screenshot)
        .Method("GetWXHeadUrl", &LoadResource::GetWXHeadUrl)
        .Method("LoadShareImage", &LoadResource::LoadShareImage)
        .Method("ShareAndroidImage", &LoadResource::ShareAndroidImage);
}

const script::Binding binding(Bind);

}  // namespace
