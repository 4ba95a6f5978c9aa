#include "qxserve/envelope.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include <fmt/core.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>

namespace qxserve {
namespace {

/// The content key's 32 digits and the window's two.
constexpr size_t trailerWithoutId = 34;
constexpr size_t longestId = 20;

const unsigned char* In(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Out(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

std::string Md5(const std::string& text) {
    unsigned char digest[16];
    EVP_Digest(text.data(), text.size(), digest, nullptr, EVP_md5(), nullptr);
    std::string digits;
    for (const unsigned char byte : digest) digits += fmt::format("{:02x}", byte);
    return digits;
}

/// These two give "" for what they cannot read.
std::string FromBase64(const std::string& text) {
    std::string bytes(text.size(), '\0');
    const int size = EVP_DecodeBlock(Out(bytes), In(text), static_cast<int>(text.size()));
    return size < 3 ? "" : bytes.substr(0, size - text.ends_with('=') - text.ends_with("=="));
}

std::string Decipher(const std::string& bytes, const std::string& key) {
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> aes(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string plain(bytes.size() + 16, '\0');
    int size = 0, last = 0;
    const bool read = EVP_DecryptInit(aes.get(), EVP_aes_128_ecb(), In(key), nullptr) &&
                      EVP_DecryptUpdate(aes.get(), Out(plain), &size, In(bytes), static_cast<int>(bytes.size())) &&
                      EVP_DecryptFinal(aes.get(), Out(plain) + size, &last);
    return read ? plain.substr(0, size + last) : "";
}

/// Null reads as "".
std::map<std::string, std::string> MembersOf(const std::string& json) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (!document.IsObject()) throw std::runtime_error("a JSON object was expected");
    std::map<std::string, std::string> members;
    for (const auto& [name, value] : document.GetObject()) {
        if (!value.IsString() && !value.IsNull()) throw std::runtime_error("a member is not a text");
        members[name.GetString()] = value.IsNull() ? "" : std::string(value.GetString(), value.GetStringLength());
    }
    return members;
}

/// The parameters, if the data ends in a trailer with an application id of that length.
std::optional<std::string> Open(const std::string& data, size_t idLength, std::string secret) {
    if (data.size() <= trailerWithoutId + idLength) return std::nullopt;
    const size_t end = data.size() - trailerWithoutId - idLength;
    const std::string trailer = data.substr(end);
    const std::string window = trailer.substr(6, 2);
    if (!std::ranges::all_of(window, [](char c) { return c >= '0' && c <= '9'; }) || window > "15") return std::nullopt;

    std::ranges::transform(secret, secret.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string plain = Decipher(FromBase64(data.substr(0, end)), secret.substr(std::stoi(window), 16));
    if (Md5(plain) != trailer.substr(0, 6) + trailer.substr(8, 15) + trailer.substr(23 + idLength)) return std::nullopt;

    const std::string json = FromBase64(plain);
    if (MembersOf(json)["appId"] != trailer.substr(23, idLength)) throw std::runtime_error("the appIds differ");
    return json;
}

void CheckSignature(std::map<std::string, std::string> parameters, const std::string& secret) {
    const std::string claimed = parameters["sign"];
    std::string text = "appid=" + parameters["appId"];
    for (const auto& [key, value] : parameters) {
        if (key != "appId" && key != "sign" && !value.empty()) text += "&" + key + "=" + value;
    }
    if (Md5(text + "&appsecret=" + secret) != claimed) throw std::runtime_error("the signature is wrong");
}

}  // namespace

std::string OpenEnvelope(const std::string& body, const std::string& secret) {
    const std::string data = MembersOf(body)["data"];
    // The trailer does not say how long its application id is; the content key shows which length was meant.
    for (size_t idLength = 1; idLength <= longestId; ++idLength) {
        if (const std::optional<std::string> json = Open(data, idLength, secret)) {
            CheckSignature(MembersOf(*json), secret);
            return *json;
        }
    }
    throw std::runtime_error("the envelope does not open");
}

}  // namespace qxserve
