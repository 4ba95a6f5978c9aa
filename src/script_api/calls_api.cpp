/*
 * Gives scripts the means to be called back by native code: entries that wrap a function, the game
 * loop's events and callback slots, two message classes, and timed or frame-based tasks. GameLoop
 * is used through the class alone and TimeSys through the object that Instance returns, while the
 * entry and message classes are constructed by the script. Bind registers them together, and the
 * Binding object passes it on.
 */
#include "core/calls/game_loop.h"
#include "core/calls/qx_messager.h"
#include "core/time/time_sys.h"
#include "script/api.h"

namespace {

using namespace QX::Framework;

void Bind(script::Api& api) {
    // The string is the name scripts use and is independent of the C++ namespace, so this class
    // has no prefix where the ones below have QX.Framework. A script can build an entry here and
    // give it to the bundle manager's Init.
    api.Class<QXEntry>("QXEntry")
        .Constructor<>()
        .Method("SetEntryFunction", &QXEntry::SetEntryFunction)
        .Method("SetInvoker", &QXEntry::SetInvoker)
        .Method("Clean", &QXEntry::Clean)
        .Method("Call", &QXEntry::Call);

    // The events are bound with StaticEvent, the lua callbacks as static fields. Such a field is
    // one slot for the whole program: assigning a second function replaces the first, so two
    // scripts that want the same callback have to share it.
    api.Class<GameLoop>("QX.Framework.GameLoop")
        .Static("InitParam", &GameLoop::InitParam)
        .StaticEvent("onStart", GameLoop::onStart)
        .StaticEvent("onEnable", GameLoop::onEnable)
        .StaticEvent("onDisable", GameLoop::onDisable)
        .StaticEvent("onUpdate", GameLoop::onUpdate)
        .StaticEvent("onFixedUpdate", GameLoop::onFixedUpdate)
        .StaticEvent("onLateUpdate", GameLoop::onLateUpdate)
        .StaticEvent("onDestroy", GameLoop::onDestroy)
        .StaticEvent("onApplicationFocus", GameLoop::onApplicationFocus)
        .StaticEvent("onApplicationPause", GameLoop::onApplicationPause)
        .StaticEvent("onApplicationQuit", GameLoop::onApplicationQuit)
        .StaticField("luaLoadResourceDoneCallBack", &GameLoop::luaLoadResourceDoneCallBack)
        .StaticField("luaSDKCallBack", &GameLoop::luaSDKCallBack)
        .StaticField("luaStart", &GameLoop::luaStart)
        .StaticField("luaLastUpdate", &GameLoop::luaLastUpdate)
        .StaticField("luaOnDestroy", &GameLoop::luaOnDestroy)
        .StaticField("luaOnApplicationPause", &GameLoop::luaOnApplicationPause)
        .StaticField("luaOnApplicationFocus", &GameLoop::luaOnApplicationFocus)
        .StaticField("luaCellServiceCallBack", &GameLoop::luaCellServiceCallBack)
        .StaticField("LuaOnGameSceneMsgCallBack", &GameLoop::LuaOnGameSceneMsgCallBack)
        .StaticField("LuaOnGameActionMsgCallBack", &GameLoop::LuaOnGameActionMsgCallBack)
        .StaticField("luaFingersCallBack", &GameLoop::luaFingersCallBack)
        .StaticField("luaChangeAttactView", &GameLoop::luaChangeAttactView)
        .StaticField("luaHintDlgCallBack", &GameLoop::luaHintDlgCallBack)
        .StaticField("luaFpsTipsCallBack", &GameLoop::luaFpsTipsCallBack)
        .StaticField("_luaUpdate", &GameLoop::_luaUpdate)
        .StaticField("_luaFixeUpdate", &GameLoop::_luaFixeUpdate);

    api.Class<QxMessager>("QX.Framework.QxMessager")
        .Constructor<>()
        .Method("Register", &QxMessager::Register)
        .Method("UnRegister", &QxMessager::UnRegister)
        .Method("Act", &QxMessager::Act);

    // Count has no setter, so a script changes the contents only through Add and Remove.
    api.Class<QXMessage>("QX.Framework.QXMessage")
        .Constructor<>()
        .Method("Add", &QXMessage::Add)
        .Method("Remove", &QXMessage::Remove)
        .Method("Execute", &QXMessage::Execute)
        .Property("Count", &QXMessage::Count);

    // Scripts name a unit instead of passing its number, so the C++ values may change without
    // breaking them. The spelling of the strings may not, as scripts look them up as written.
    api.Enum<PETimeUnit>("QX.Framework.PETimeUnit", {{"Millsecond", PETimeUnit::Millsecond},
                                                     {"Second", PETimeUnit::Second},
                                                     {"Minute", PETimeUnit::Minute},
                                                     {"Hour", PETimeUnit::Hour},
                                                     {"Day", PETimeUnit::Day}});

    // No constructor is bound: a script calls Instance first and the methods on its result. None
    // of these methods has Defaults, so a script has to pass their arguments in full, even where
    // the C++ declaration would fill some in.
    api.Class<TimeSys>("QX.Framework.TimeSys")
        .Static("Instance", &TimeSys::Instance)
        .Method("Update", &TimeSys::Update)
        .Method("FixedUpdate", &TimeSys::FixedUpdate)
        .Method("ClearAllTimeTask", &TimeSys::ClearAllTimeTask)
        .Method("CheckTimeTask", &TimeSys::CheckTimeTask)
        .Method("AddTimeTask", &TimeSys::AddTimeTask)
        .Method("DeleteTimeTask", &TimeSys::DeleteTimeTask)
        .Method("ReplaceTimeTask", &TimeSys::ReplaceTimeTask)
        .Method("CheckFrameTask", &TimeSys::CheckFrameTask)
        .Method("AddFrameTask", &TimeSys::AddFrameTask)
        .Method("DeleteFrameTask", &TimeSys::DeleteFrameTask)
        .Method("ReplaceFrameTask", &TimeSys::ReplaceFrameTask);
}

const script::Binding binding(Bind);

}  // namespace
