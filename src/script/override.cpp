#include "script/override.h"

#include "runtime/base/strings.h"
#include "runtime/loop/loop.h"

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
