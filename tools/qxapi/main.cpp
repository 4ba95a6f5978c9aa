// Prints docs/script-api.md from the bindings and the override slots.

#include <fmt/core.h>

#include "guides.h"
#include "runtime/base/strings.h"
#include "script/api.h"
#include "script/override.h"

namespace {

using runtime::Join;
using runtime::ValueType;

constexpr const char* introduction = R"(# Script API

Generated from the bindings: `build/release/qxapi > docs/script-api.md`. Everything hangs under the global `Shell`.
How a module's scripts are started and driven is in [architecture.md](architecture.md).

`Class(…)` constructs, `.Name(…)` is called on the class and `:Name(…)` on an object. A parameter in brackets may be
left out, and `?` marks a reference that may be nil. `...` is an object array, given as one sequence or as separate
arguments. Bytes are strings. `ref` and `out` values come back as further results. Events have `:Add(f)` and
`:Remove(f)`. A class also has the members of its base.

Besides `Shell`, a script has Lua's standard libraries and, through `require`, the built-in modules "socket.core"
(also "socket"), "rapidjson", "pb" and "qxhall". Chunks load as text only, never as bytecode, and no native module
loads. `debug` shows everything but changes only what is Lua's own: `debug.getregistry()` gives a view of the
registry that a script cannot write to, and `debug.setmetatable` refuses a userdata, `debug.setupvalue` a native
function, `debug.setlocal` the frame of a native function and `debug.setuservalue` any userdata, each with a Lua
error. `socket.sleep` returns at once for no time, less than none or not a number. `os.exit` ends the program as
`Runtime.Application.Quit` does, preferences saved, with the status given (true 0, false 1), and stops every script
with a Lua error at once.

Scripts are trusted as programs are. They have Lua's whole standard library, `io` and `os` included, and the socket
library, whose `setfd` takes any descriptor: a script can read, write and delete what the shell's user can, start
programs, and use or close the shell's own descriptors. What the shell checks (arguments, destroyed objects, names
that must stay in the data folder, the limits of `debug`) keeps a script's mistakes from crashing it; nothing keeps a
hostile script from harming it or the machine. Run only modules from those whose programs you would run.
)";

std::string NameOf(const ValueType& type) {
    if (type.kind == ValueType::Sequence) return NameOf(*type.element) + "[]";
    const std::string name =
        type.kind == ValueType::Integer && type.type ? runtime::ClassNameOf(*type.type) : type.Name();
    const bool isOpaque = type.kind == ValueType::Record && !runtime::ClassInfo::Find(*type.type);
    return isOpaque ? "handle" : runtime::Split(name, ".").back();
}

std::string ParametersOf(const script::Overload& overload) {
    const size_t fixed = overload.parameters.size() - overload.takesRest;
    std::vector<std::string> names;
    for (size_t position = overload.takesSelf; position < fixed; ++position) {
        const ValueType& type = *overload.parameters[position];
        const std::string name = NameOf(type) + (type.nullable && type.kind == ValueType::Reference ? "?" : "");
        names.push_back(position + overload.defaults.size() >= fixed ? "[" + name + "]" : name);
    }
    if (overload.takesRest) names.emplace_back("...");
    return "(" + Join(names, ", ") + ")";
}

void PrintMember(const runtime::ClassInfo& info, const std::string& name, const script::Member& member) {
    if (member.property.get) {
        fmt::print("- `.{}` {}{}{}\n", name, NameOf(*member.property.type),
                   member.isStaticProperty ? ", on the class" : "", member.property.set ? "" : ", read-only");
    }
    for (const script::Overload& overload : member.overloads) {
        const bool constructs = name == script::BoundClass::constructor;
        const std::string callee = constructs ? info.ShortName() : (overload.takesSelf ? ":" : ".") + name;
        fmt::print("- `{}{}`{}\n", callee, ParametersOf(overload),
                   overload.result && !constructs ? " → " + NameOf(*overload.result) : "");
    }
}

void PrintClasses(const script::Api& api) {
    fmt::print("\n## Classes\n");
    for (const script::BoundClass* bound : api.classes()) {
        const runtime::ClassInfo& info = *bound->info;
        fmt::print("\n### {}{}\n{}", info.name, info.base() ? " : " + info.base()->ShortName() : "",
                   bound->members.empty() ? "" : "\n");
        for (const auto& [name, member] : bound->members) PrintMember(info, name, member);
    }
}

void PrintEnumerations(const script::Api& api) {
    fmt::print("\n## Enumerations\n\n");
    for (const auto& [name, members] : api.enumerations()) {
        std::vector<std::string> values;
        for (const auto& [member, value] : members) values.push_back(fmt::format("{} {}", member, value));
        fmt::print("- **{}**: {}\n", name, Join(values, ", "));
    }
}

void PrintSlots() {
    fmt::print(
        "\n## Override slots\n\nFor `Shell.Override(class, method, f)`. A constructor is called `new`. An error that "
        "`f` "
        "raises reaches the\ncaller of the method, except in a clean-up step, where no error may pass: there it is "
        "logged, and the method's own\nbody runs after it.\n\n");
    std::map<std::string, std::vector<std::string>> byClass;
    for (const std::string& name : script::Slot::AllNames()) {
        const size_t point = name.rfind('.');
        byClass[name.substr(0, point)].push_back(name.substr(point + 1));
    }
    for (const auto& [name, methods] : byClass) fmt::print("- **{}**: {}\n", name, Join(methods, ", "));
}

}  // namespace

int main() {
    fmt::print("{}{}", introduction, qxapi::guides);
    PrintClasses(script::Api::Get());
    PrintEnumerations(script::Api::Get());
    PrintSlots();
}
