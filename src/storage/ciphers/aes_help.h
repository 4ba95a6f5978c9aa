#pragma once

#include <string>

#include "runtime/base/object.h"

/// AES with PKCS#7 padding and Base64 text, for the scripts. The key is 16, 24 or 32 bytes. Every failure throws.
class AESHelp : public runtime::Object {
public:
    AESHelp();

    /// In ECB mode.
    static std::string AESEncrypt(const std::string& toEncrypt, const std::string& key);
    static std::string AESDecrypt(const std::string& toDecrypt, const std::string& key);
    /// An empty IV stands for zeros.
    static std::string AESDecryptCBC(const std::string& toDecrypt, const std::string& key, const std::string& iv);
};
