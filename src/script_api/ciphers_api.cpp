#include "script/api.h"
#include "storage/ciphers/aes_help.h"
#include "storage/ciphers/des_help.h"

namespace {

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
}

const script::Binding binding(Bind);

}  // namespace
