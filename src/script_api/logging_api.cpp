#include "core/logging/debuger.h"
#include "core/logging/debugger.h"
#include "script/api.h"

namespace {

using Engine::Debuger;
using Engine::LogFlag;
using runtime::Value;
using script::Defaults;
using script::Select;

void Bind(script::Api& api) {
    constexpr auto message = Select<const Value&>;
    constexpr auto formatted = Select<const std::string&, const runtime::Values&>;
    api.Class<Debugger>("Debugger")
        .Constructor<>()
        .StaticProperty(
            "logEnabled", [] { return Debugger::logEnabled.load(); }, [](bool on) { Debugger::logEnabled = on; })
        .StaticEvent("logMessageReceived", Debugger::logMessageReceived())
        .Static("SetLogLevel", &Debugger::SetLogLevel)
        .Static("Log", message(&Debugger::Log))
        .Static("Log", formatted(&Debugger::Log))
        .Static("LogWarning", message(&Debugger::LogWarning))
        .Static("LogWarning", formatted(&Debugger::LogWarning))
        .Static("LogError", message(&Debugger::LogError))
        .Static("LogError", formatted(&Debugger::LogError))
        .Static("LogException", Select<const std::exception&>(&Debugger::LogException))
        .Static("LogException", Select<const std::string&, const std::exception&>(&Debugger::LogException));

    api.Enum<LogFlag>("Engine.LogFlag", {{"None", LogFlag::None},
                                         {"Log", LogFlag::Log},
                                         {"LogWarn", LogFlag::LogWarn},
                                         {"LogError", LogFlag::LogError},
                                         {"EditLogError", LogFlag::EditLogError},
                                         {"All", LogFlag::All}});

    api.Class<Debuger>("Engine.Debuger")
        .StaticProperty(
            "LogMask", [] { return Debuger::LogMask.load(); }, [](LogFlag mask) { Debuger::LogMask = mask; })
        .StaticField("LogFileDir", &Debuger::LogFileDir())
        .StaticEvent("LogDelegate", Debuger::LogDelegate())
        .Static("LogFlag", &Debuger::LogFlag)
        .Static("Log", &Debuger::Log)
        .Static("LogWarning", &Debuger::LogWarning)
        .Static("LogError", &Debuger::LogError)
        .Static("EditLogError", &Debuger::EditLogError)
        .Static("SetOnOffState", &Debuger::SetOnOffState)
        .Static("WriteToLogFile", &Debuger::WriteToLogFile, Defaults(false, "black"))
        .Static("AddCacheLog", &Debuger::AddCacheLog, Defaults(""))
        .Static("ClearCacheLog", &Debuger::ClearCacheLog)
        .Static("GetStackTraceModelName", &Debuger::GetStackTraceModelName);
}

const script::Binding binding(Bind);

}  // namespace
