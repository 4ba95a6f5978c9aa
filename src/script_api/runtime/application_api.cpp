/*
 * Gives scripts the engine-wide services: application facts, screen, clock, log console and stored
 * preferences. The members are registered as static, so a script uses them on the class and needs
 * no instance. Bind registers the enums first and then one class after another, and the Binding
 * object at the end is what hands Bind to the script layer.
 */
#include "runtime/base/console.h"
#include "runtime/io/preferences.h"
#include "runtime/loop/application.h"
#include "runtime/loop/screen.h"
#include "runtime/loop/time.h"
#include "script/api.h"

namespace {

using namespace runtime;
using script::Defaults;

void Bind(script::Api& api) {
    // Scripts see the string, C++ the enumerator beside it. An enumerator added in C++ has no
    // script name until it gets a row here, and changing a string breaks the scripts that use it.
    api.Enum<Platform>("Runtime.Platform", {{"Linux", Platform::Linux},
                                            {"Windows", Platform::Windows},
                                            {"Android", Platform::Android},
                                            {"IOS", Platform::IOS},
                                            {"WebGL", Platform::WebGL}});
    api.Enum<Network>("Runtime.Network",
                      {{"None", Network::None}, {"Carrier", Network::Carrier}, {"Wifi", Network::Wifi}});
    api.Enum<LogKind>("Runtime.LogKind", {{"Error", LogKind::Error},
                                          {"Warning", LogKind::Warning},
                                          {"Info", LogKind::Info},
                                          {"Exception", LogKind::Exception}});

    // A StaticProperty goes through an accessor function, while a StaticField is bound to the
    // variable itself. A script's write to targetFrameRate therefore runs no setter, and the
    // engine has to read the variable again to notice it.
    api.Class<Application>("Runtime.Application")
        .StaticProperty("identifier", &Application::identifier)
        .StaticProperty("version", &Application::version)
        .StaticProperty("package", &Application::package)
        .StaticProperty("dataFolder", &Application::dataFolder)
        .StaticProperty("streamingFolder", &Application::streamingFolder)
        .StaticProperty("platform", &Application::platform)
        .StaticProperty("network", &Application::network)
        .StaticProperty("isHeadless", &Application::isHeadless)
        .StaticField("targetFrameRate", &Application::targetFrameRate)
        .StaticField("runInBackground", &Application::runInBackground)
        .Static("OpenURL", &Application::OpenURL)
        .Static("Quit", &Application::Quit);

    api.Class<Screen>("Runtime.Screen")
        .StaticProperty("width", &Screen::width)
        .StaticProperty("height", &Screen::height)
        .StaticProperty("safeArea", &Screen::safeArea)
        .StaticField("fullScreen", &Screen::fullScreen)
        .StaticField("sleepTimeout", &Screen::sleepTimeout);

    // Only timeScale and fixedDeltaTime come with a setter; the other clock values have a getter
    // alone.
    api.Class<Time>("Runtime.Time")
        .StaticProperty("realTime", &Time::realTime)
        .StaticProperty("gameTime", &Time::gameTime)
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .StaticProperty("frameCount", &Time::frameCount)
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime, &Time::SetFixedDeltaTime);

    // The log functions take a raw Value and convert it with ToText, so a script can log a number
    // without making a string first. The event is fetched by a call while Bind runs, not passed as
    // a function to call later.
    api.Class<Console>("Runtime.Console")
        .Static("Log", [](const Value& message) { Console::Log(message.ToText()); })
        .Static("LogWarning", [](const Value& message) { Console::LogWarning(message.ToText()); })
        .Static("LogError", [](const Value& message) { Console::LogError(message.ToText()); })
        .StaticEvent("messageReceived", Console::messageReceived());

    // Defaults fill parameters from the right: GetInt("lives") passes 0 as its last argument.
    api.Class<Preferences>("Runtime.Preferences")
        .Static("GetInt", &Preferences::GetInt, Defaults(0))
        .Static("GetFloat", &Preferences::GetFloat, Defaults(0))
        .Static("GetString", &Preferences::GetString, Defaults(""))
        .Static("SetInt", &Preferences::SetInt)
        .Static("SetFloat", &Preferences::SetFloat)
        .Static("SetString", &Preferences::SetString)
        .Static("HasKey", &Preferences::HasKey)
        .Static("DeleteKey", &Preferences::DeleteKey)
        .Static("Save", &Preferences::Save);
}

const script::Binding binding(Bind);

}  // namespace
