#include "storage/ciphers/des_help.h"

#include "core/logging/debugger.h"
#include "core/text/encodings.h"
#include "runtime/base/strings.h"
#include "script/override.h"

namespace {

BlockCipher Des(const std::string& key, CipherMode mode, PaddingMode padding) {
    const std::string bytes = encodings::ToAscii(key).substr(0, 8);
    return {BlockCipher::Algorithm::DES, bytes, mode, padding, bytes};
}

template <class Text>
Text Scrambled(Text data, const Text& key) {
    if (key.empty() && !data.empty()) throw std::invalid_argument("the key is empty");
    for (size_t index = 0; index < data.size(); ++index) data[index] ^= key[index % key.size()];
    return data;
}

}  // namespace

DESHelp::DESHelp() { OVERRIDABLE_NEW(DESHelp); }

std::string DESHelp::Encrypt(const std::optional<std::string>& str, const std::string& key, CipherMode cipherMode,
                             PaddingMode paddingMode) {
    OVERRIDABLE_STATIC(Encrypt, str, key, cipherMode, paddingMode);
    try {
        return runtime::ToHex(Des(key, cipherMode, paddingMode).Encipher(encodings::ToGbk(str.value())));
    } catch (const std::exception&) {
        return "";
    }
}

std::string DESHelp::Decipher(const std::string& str, const std::string& key, CipherMode cipherMode,
                              PaddingMode paddingMode) {
    OVERRIDABLE_STATIC(Decipher, str, key, cipherMode, paddingMode);
    try {
        const std::string bytes = runtime::FromHex(str.substr(0, str.size() / 2 * 2)).value();
        return encodings::FromGbk(Des(key, cipherMode, paddingMode).Decipher(bytes));
    } catch (const std::exception&) {
        return "";
    }
}

std::optional<std::string> DESHelp::EncryptByteArray(std::string bytes, const std::string& key, CipherMode cipherMode,
                                                     PaddingMode paddingMode) {
    OVERRIDABLE_STATIC(EncryptByteArray, bytes, key, cipherMode, paddingMode);
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

std::optional<std::string> DESHelp::DecipherByteArray(std::string bytes, const std::string& key, CipherMode cipherMode,
                                                      PaddingMode paddingMode) {
    OVERRIDABLE_STATIC(DecipherByteArray, bytes, key, cipherMode, paddingMode);
    if (!bytes.empty()) return bytes;
    Debugger::Log("Bytes == null  or  bytes.Length == 0");
    return std::nullopt;
}

std::string DESHelp::TextEncrypt(const std::optional<std::string>& data, const std::string& key) {
    OVERRIDABLE_STATIC(TextEncrypt, data, key);
    if (!data) throw std::invalid_argument("the data is null");
    return Scrambled(*data, encodings::ToAscii(key));
}

std::string DESHelp::TextDecrypt(const std::string& data, const std::string& secretKey) {
    OVERRIDABLE(TextDecrypt, data, secretKey);
    return runtime::ToUtf8(Scrambled(runtime::ToUtf16(data), runtime::ToUtf16(secretKey)));
}
