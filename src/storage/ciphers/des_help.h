#pragma once

#include <optional>
#include <string>

#include "core/config/settings.h"
#include "runtime/base/object.h"
#include "storage/ciphers/block_cipher.h"

/// The DES text cipher of the settings caches, and two XOR scramblers. For compatibility, not for secrecy.
class DESHelp : public runtime::Object {
public:
    static inline const std::string& c_sDefultKey = Settings::Current().keys.scripts;
    static inline const std::string& c_sKeyRes = Settings::Current().keys.resource;
    static inline std::string& szKey = Settings::Current().keys.scriptDigits;

    DESHelp();

    /// The text's GBK bytes, enciphered with the key's first 8 characters as key and IV, in upper-case hexadecimal.
    /// This and its inverse give "" for any failure.
    static std::string Encrypt(const std::optional<std::string>& str, const std::string& key, CipherMode cipherMode,
                               PaddingMode paddingMode);
    static std::string Decipher(const std::string& str, const std::string& key, CipherMode cipherMode,
                                PaddingMode paddingMode);

    /// These two apply no cipher: they give the bytes back, or nothing when there are none.
    static std::optional<std::string> EncryptByteArray(std::string bytes, const std::string& key, CipherMode cipherMode,
                                                       PaddingMode paddingMode);
    static std::optional<std::string> DecipherByteArray(std::string bytes, const std::string& key,
                                                        CipherMode cipherMode, PaddingMode paddingMode);

    /// XOR with the repeated key, over bytes and over 16-bit text units. Null throws, as does data without a key.
    static std::string TextEncrypt(const std::optional<std::string>& data, const std::string& key);
    std::string TextDecrypt(const std::string& data, const std::string& secretKey);
};
