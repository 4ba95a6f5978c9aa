#include "qxserve/settings.h"

#include <filesystem>
#include <fstream>

#include <fmt/core.h>
#include <rapidjson/pointer.h>

namespace qxserve {

Settings::Settings(std::string path) : path_(std::move(path)) {
    std::ifstream file(path_);
    json_.assign(std::istreambuf_iterator<char>(file), {});
}

std::string Settings::Text(const char* pointer, size_t length) const {
    rapidjson::Document document;
    const rapidjson::Value* value = rapidjson::Pointer(pointer).Get(document.Parse(json_.c_str()));
    if (!value || !value->IsString() || value->GetStringLength() != length) {
        throw std::runtime_error(fmt::format("{}: {} must be a text of {} characters", path_, pointer, length));
    }
    return {value->GetString(), length};
}

uint32_t Settings::Number(const char* pointer) const {
    rapidjson::Document document;
    const rapidjson::Value* value = rapidjson::Pointer(pointer).Get(document.Parse(json_.c_str()));
    if (!value || !value->IsUint())
        throw std::runtime_error(fmt::format("{}: {} must be a whole number", path_, pointer));
    return value->GetUint();
}

void WriteOverlay(const std::string& path, const std::string& url, int plainPort, int cipheredPort) {
    const std::string temporary = path + ".new";
    std::ofstream file(temporary);
    file << fmt::format(R"({{"webService": {{"url": "{0}"}}, "update": {{"production": "{0}/", "test": "{0}/"}}, )"
                        R"("gameServer": {{"host": "127.0.0.1", "plainPort": {1}, "cipheredPort": {2}}}}})",
                        url, plainPort, cipheredPort)
         << std::endl;
    if (!file) throw std::runtime_error("cannot write " + path);
    std::filesystem::rename(temporary, path);
}

}  // namespace qxserve
