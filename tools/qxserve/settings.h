#pragma once

#include <cstdint>
#include <string>

namespace qxserve {

/// The application's settings file, which a server shares with its clients.
class Settings {
public:
    explicit Settings(std::string path);

    /// By JSON pointer, such as "/webService/appSecret". Throws unless there is a text of that length.
    std::string Text(const char* pointer, size_t length) const;
    /// Throws unless there is a whole number of 32 bits.
    uint32_t Number(const char* pointer) const;

private:
    std::string path_;
    std::string json_;
};

/// Writes the settings that lead the shell to this server. The file appears whole.
void WriteOverlay(const std::string& path, const std::string& url, int plainPort, int cipheredPort);

}  // namespace qxserve
