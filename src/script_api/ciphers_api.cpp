/*
 * Opens the DES, AES, RSA and Blowfish helpers to scripts, with the enums for cipher and padding
 * modes. The first three work through static functions called on the class, whereas Blowfish is
 * mostly used as an object that takes its key through SetKey before it encrypts or decrypts. Two
 * lambdas adapt Blowfish functions to the types that scripts pass.
 */
#include "script/api.h"
#include "storage/ciphers/aes_help.h"
#include "storage/ciphers/blowfish.h"
#include "storage/ciphers/des_help.h"
#include "storage/ciphers/rsa_util.h"

namespace {

using Mirel::Common::RSAUtil;

void Bind(script::Api& api) {
    api.Enum<CipherMode>("CipherMode", {{"CBC", CipherMode::CBC},
                                        {"ECB", CipherMode::ECB},
                                        {"OFB", CipherMode::OFB},
                                        {"CFB", CipherMode::CFB},
                                        {"CTS", CipherMode::CTS}});
    api.Enum<PaddingMode>("PaddingMode", {{"None", PaddingMode::None},
                                          {"PKCS7", PaddingMode::PKCS7},
                                          {"Zeros", PaddingMode::Zeros},
                                          {"ANSIX923", PaddingMode::ANSIX923},
                                          {"ISO10126", PaddingMode::ISO10126}});

    // The key strings are static fields bound by address, so there is one of each for the whole
    // program, and native code and scripts see the same value.
    api.Class<DESHelp>("DESHelp")
        .Constructor<>()
        .StaticField("c_sDefultKey", &DESHelp::c_sDefultKey)
        .StaticField("c_sKeyRes", &DESHelp::c_sKeyRes)
        .StaticField("szKey", &DESHelp::szKey)
        .Static("Encrypt", &DESHelp::Encrypt)
        .Static("Decipher", &DESHelp::Decipher)
        .Static("EncryptByteArray", &DESHelp::EncryptByteArray)
        .Static("DecipherByteArray", &DESHelp::DecipherByteArray)
        .Static("TextEncrypt", &DESHelp::TextEncrypt);

    api.Class<AESHelp>("AESHelp")
        .Constructor<>()
        .Static("AESEncrypt", &AESHelp::AESEncrypt)
        .Static("AESDecrypt", &AESHelp::AESDecrypt)
        .Static("AESDecryptCBC", &AESHelp::AESDecryptCBC);

    api.Class<RSAUtil>("Mirel.Common.RSAUtil")
        .Constructor<>()
        .Static("EncryptJava2Xml", &RSAUtil::EncryptJava2Xml)
        .Static("RSAPublicKeyJava2Xml", &RSAUtil::RSAPublicKeyJava2Xml)
        .Static("RSAEncryptMore", &RSAUtil::RSAEncryptMore)
        .Static("EncryptJava", &RSAUtil::EncryptJava)
        .Static("EncryptXml", &RSAUtil::EncryptXml)
        .Static("EncryptPEM", &RSAUtil::EncryptPEM)
        .Static("DecryptByPublicKey", &RSAUtil::DecryptByPublicKey)
        .Static("GZipCompressString", &RSAUtil::GZipCompressString)
        .Static("Compress", &RSAUtil::Compress);

    // Decrypt is wrapped so that it works on a copy of the string: whatever it does to src stays
    // in the lambda, and the script gets the result only as the return value. intToByteArray needs
    // an instance but byteArrayToInt does not, as one is bound with Method and the other with
    // Static.
    api.Class<Blowfish>("Blowfish")
        .Constructor<>()
        .Method("SetKey", &Blowfish::SetKey)
        .Method("Encrypt", &Blowfish::Encrypt)
        .Method("Decrypt", [](Blowfish& self, std::string src) { return self.Decrypt(src); })
        .Method("intToByteArray", &Blowfish::intToByteArray)
        .Method("mem_copy", &Blowfish::mem_copy)
        .Static("byteArrayToInt", &Blowfish::byteArrayToInt)
        .Static("byteArrayToInt", [](const std::vector<uint8_t>& list) {
            // Builds the container that the native function takes from the list's range, element
            // by element and in order, so a list of 4 bytes becomes 4 elements and an empty list
            // an empty container.
            return Blowfish::byteArrayToInt({list.begin(), list.end()});
        });
}

// Both this object and Bind have internal linkage, which lets the other binding files use the same
// two names without a clash at link time.
const script::Binding binding(Bind);

}  // namespace
