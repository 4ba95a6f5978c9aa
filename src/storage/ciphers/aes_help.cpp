#include "storage/ciphers/aes_help.h"

#include "script/override.h"
#include "storage/ciphers/base64.h"
#include "storage/ciphers/block_cipher.h"

constexpr auto aes = BlockCipher::Algorithm::AES;

AESHelp::AESHelp() { OVERRIDABLE_NEW(AESHelp); }

std::string AESHelp::AESEncrypt(const std::string& toEncrypt, const std::string& key) {
    OVERRIDABLE_STATIC(AESEncrypt, toEncrypt, key);
    return ToBase64(BlockCipher{aes, key}.Encipher(toEncrypt));
}

std::string AESHelp::AESDecrypt(const std::string& toDecrypt, const std::string& key) {
    OVERRIDABLE_STATIC(AESDecrypt, toDecrypt, key);
    return BlockCipher{aes, key}.Decipher(FromBase64(toDecrypt));
}

std::string AESHelp::AESDecryptCBC(const std::string& toDecrypt, const std::string& key, const std::string& iv) {
    OVERRIDABLE_STATIC(AESDecryptCBC, toDecrypt, key, iv);
    return BlockCipher{aes, key, CipherMode::CBC, PaddingMode::PKCS7, iv}.Decipher(FromBase64(toDecrypt));
}
