#include "storage/ciphers/digest.h"

#include <stdexcept>

#include <openssl/evp.h>

#include "script/override.h"

Md5::Md5() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    OVERRIDABLE_NEW(Md5);
    if (!context_ || !EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr))
        throw std::runtime_error("MD5 is not available");
}

std::string Md5::Of(std::string_view bytes) {
    OVERRIDABLE_STATIC(Of, bytes);
    Md5 md5;
    md5.Add(bytes);
    return md5.Finish();
}

void Md5::Add(std::string_view bytes) {
    OVERRIDABLE(Add, bytes);
    EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size());
}

std::string Md5::Finish() {
    OVERRIDABLE(Finish);
    std::string digest(16, '\0');
    EVP_DigestFinal_ex(context_.get(), reinterpret_cast<unsigned char*>(digest.data()), nullptr);
    return digest;
}
