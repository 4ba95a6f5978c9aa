#include "runtime/io/preferences.h"

#include "runtime/base/collections.h"
#include "runtime/base/console.h"
#include "runtime/base/json.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"

namespace runtime {
namespace {

using Entries = std::map<std::string, Value>;

bool changed = false;

[[maybe_unused]] const bool kept = files::KeepForTheShell([] { return "preferences.json"; });

std::string FilePath() { return Application::dataFolder() + "/preferences.json"; }

Entries Load() {
    if (!files::IsFile(FilePath())) return {};
    try {
        return FromValue<Entries>(ParseJson(files::Read(FilePath())));
    } catch (const std::exception& error) {
        Console::LogWarning(FilePath() + " is damaged and counts as empty: " + error.what());
        return {};
    }
}

Entries& Store() {
    static Entries entries = Load();
    return entries;
}

template <class T>
T Get(const std::string& key, T fallback) {
    const auto found = Store().find(key);
    if (found == Store().end() || !Convert<T>::type.Accepts(found->second)) return fallback;
    return FromValue<T>(found->second);
}

void Set(const std::string& key, Value value) {
    ToJson(value);  // Refuses now what could never be saved.
    Store()[key] = std::move(value);
    changed = true;
}

}  // namespace

int Preferences::GetInt(const std::string& key, int fallback) {
    const auto number = Get<int64_t>(key, fallback);
    return std::in_range<int>(number) ? static_cast<int>(number) : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) { return Get(key, fallback); }

std::string Preferences::GetString(const std::string& key, const std::string& fallback) { return Get(key, fallback); }

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }

void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }

void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Preferences::HasKey(const std::string& key) { return Store().contains(key); }

void Preferences::DeleteKey(const std::string& key) { changed |= Store().erase(key) > 0; }

void Preferences::Save() {
    if (!changed) return;
    Guarded([] {
        files::Replace(FilePath(), ToJson(ToValue(Store()), JsonStyle::Indented) + "\n");
        changed = false;
    });
}

}  // namespace runtime
