#pragma once

#include <string>

namespace runtime {

/// The small preference store: one flat JSON object in the data folder. A damaged file counts as empty.
/// Changes reach the disk on `Save` and when the program quits. A key of another type reads as absent.
class Preferences {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    /// Does nothing when nothing has changed. A failure is logged and the changes stay pending.
    static void Save();
};

}  // namespace runtime
