#include "script/override.h"

#include "runtime/base/console.h"
#include "runtime/base/strings.h"
#include "runtime/loop/loop.h"
#include "script/handles.h"

namespace script {
namespace {

std::map<std::string, Slot*>& Slots() {
    static std::map<std::string, Slot*> slots;
    return slots;
}

}  // namespace

Slot::Slot(const SlotName& name) { Slots()[runtime::ReplaceAll(name.text, "::", ".")] = this; }

Slot& Slot::Named(const std::string& className, const std::string& method) {
    const auto found = Slots().find(className + "." + method);
    if (found == Slots().end()) throw std::invalid_argument(className + "." + method + " cannot be overridden");
    return *found->second;
}

std::vector<std::string> Slot::AllNames() {
    std::vector<std::string> names;
    for (const auto& [name, slot] : Slots()) names.push_back(name);
    return names;
}

void Slot::ClearAll() {
    for (const auto& [name, slot] : Slots()) slot->Set(nullptr);
}

void Slot::ClearInto(const Environment& environment) {
    for (const auto& [name, slot] : Slots()) {
        const auto* handle = dynamic_cast<const LuaReference*>(slot->function_.get());
        if (!handle || &handle->environment() != &environment) continue;
        // Its module has gone, and the shell goes on without its override rather than fail every call.
        runtime::Console::LogWarning("The override of " + name + " has gone with the script environment that set it");
        slot->Set(nullptr);
    }
}

void Slot::Set(std::shared_ptr<runtime::Callable> function) {
    filled_ = function != nullptr;
    function_ = std::move(function);
    results_.clear();
}

bool Slot::AppliesHere() const { return runtime::Loop::IsMainThread() && !running_; }

const runtime::Values& Slot::Run(std::initializer_list<runtime::Value> arguments) {
    const runtime::ScopedValue running(running_, true);
    // The function may empty its own slot.
    const std::shared_ptr<runtime::Callable> function = function_;
    return results_ = function->Call(arguments);
}

}  // namespace script
