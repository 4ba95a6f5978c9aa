#include "storage/ciphers/rsa_key.h"

#include <span>
#include <stdexcept>
#include <vector>

#include <fmt/core.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <pugixml.hpp>

#include "script/override.h"
#include "storage/ciphers/base64.h"
#include "storage/ciphers/owned.h"

namespace {

using Context = Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;
using Number = Owned<BIGNUM, BN_clear_free>;

/// A number of the key: its XML element, and the library's name for it.
struct Element {
    const char* tag;
    const char* parameter;
};

constexpr Element allElements[] = {{"Modulus", OSSL_PKEY_PARAM_RSA_N},
                                   {"Exponent", OSSL_PKEY_PARAM_RSA_E},
                                   {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
                                   {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},
                                   {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
                                   {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2},
                                   {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1},
                                   {"D", OSSL_PKEY_PARAM_RSA_D}};
constexpr std::span<const Element> publicElements(allElements, 2);

void Require(bool condition, const char* failure) {
    if (condition) return;
    // What is left in the library's queue would be taken for a failure of this thread's next TLS call.
    ERR_clear_error();
    throw std::invalid_argument(failure);
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

unsigned char* Buffer(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

std::string XmlOf(const EVP_PKEY* key, std::span<const Element> elements) {
    std::string xml;
    for (const auto& [tag, parameter] : elements) {
        BIGNUM* found = nullptr;
        EVP_PKEY_get_bn_param(key, parameter, &found);
        const Number number(found);
        Require(number && !BN_is_zero(found), "the RSA key lacks one of its numbers");
        std::string magnitude(BN_num_bytes(found), '\0');
        BN_bn2bin(found, Buffer(magnitude));
        xml += fmt::format("<{0}>{1}</{0}>", tag, ToBase64(magnitude));
    }
    return "<RSAKeyValue>" + xml + "</RSAKeyValue>";
}

std::string RunBlock(EVP_PKEY* key, decltype(&EVP_PKEY_encrypt_init) begin, decltype(&EVP_PKEY_encrypt) run,
                     std::string_view input, const char* failure) {
    const Context context(EVP_PKEY_CTX_new(key, nullptr));
    std::string output(EVP_PKEY_get_size(key), '\0');
    size_t size = output.size();
    Require(begin(context.get()) > 0 && EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) > 0 &&
                run(context.get(), Buffer(output), &size, Bytes(input), input.size()) > 0,
            failure);
    output.resize(size);
    return output;
}

}  // namespace

RsaKey::RsaKey() { OVERRIDABLE_NEW(RsaKey); }

RsaKey::RsaKey(EVP_PKEY* key) : key_(key, EVP_PKEY_free) {
    // The native key cannot travel to a script, so the slot sees the object alone.
    OVERRIDABLE_NEW(RsaKey);
    Require(key && EVP_PKEY_is_a(key, "RSA") && EVP_PKEY_get_size(key) > RSA_PKCS1_PADDING_SIZE, "not a valid RSA key");
}

RsaKey RsaKey::FromDer(Der form, std::string_view der) {
    OVERRIDABLE_STATIC(FromDer, form, der);
    const unsigned char* bytes = Bytes(der);
    const long size = std::ssize(der);
    if (form == Der::PublicKeyInfo) return RsaKey(d2i_PUBKEY(nullptr, &bytes, size));
    if (form == Der::PublicKey) return RsaKey(d2i_PublicKey(EVP_PKEY_RSA, nullptr, &bytes, size));
    if (form == Der::PrivateKey) return RsaKey(d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &bytes, size));
    const Owned<PKCS8_PRIV_KEY_INFO, PKCS8_PRIV_KEY_INFO_free> info(d2i_PKCS8_PRIV_KEY_INFO(nullptr, &bytes, size));
    return RsaKey(info ? EVP_PKCS82PKEY(info.get()) : nullptr);
}

RsaKey RsaKey::FromXml(const std::string& xml) {
    OVERRIDABLE_STATIC(FromXml, xml);
    pugi::xml_document document;
    const bool parsed = document.load_buffer(xml.data(), xml.size());
    const pugi::xml_node root = document.child("RSAKeyValue");
    Require(parsed && root.child("Modulus") && root.child("Exponent"), "not an XML RSA key");

    const Owned<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> builder(OSSL_PARAM_BLD_new());
    std::vector<Number> numbers;
    for (const auto& [tag, parameter] : allElements) {
        if (!root.child(tag)) continue;
        const std::string magnitude = FromBase64(root.child_value(tag));
        numbers.emplace_back(BN_bin2bn(Bytes(magnitude), static_cast<int>(magnitude.size()), nullptr));
        OSSL_PARAM_BLD_push_BN(builder.get(), parameter, numbers.back().get());
    }
    const Owned<OSSL_PARAM, OSSL_PARAM_free> parameters(OSSL_PARAM_BLD_to_param(builder.get()));
    const Context context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_fromdata_init(context.get()) > 0)
        EVP_PKEY_fromdata(context.get(), &key, root.child("D") ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY,
                          parameters.get());
    return RsaKey(key);
}

std::string RsaKey::PublicXml() const {
    OVERRIDABLE(PublicXml);
    return XmlOf(key(), publicElements);
}

std::string RsaKey::PrivateXml() const {
    OVERRIDABLE(PrivateXml);
    return XmlOf(key(), allElements);
}

std::string RsaKey::PublicKeyDer() const {
    OVERRIDABLE(PublicKeyDer);
    const int size = i2d_PublicKey(key(), nullptr);
    Require(size > 0, "the RSA key cannot be encoded");
    std::string der(size, '\0');
    unsigned char* next = Buffer(der);
    i2d_PublicKey(key(), &next);
    return der;
}

size_t RsaKey::capacity() const {
    OVERRIDABLE(capacity);
    return EVP_PKEY_get_size(key()) - RSA_PKCS1_PADDING_SIZE;
}

std::string RsaKey::EncipherBlock(std::string_view plain) const {
    OVERRIDABLE(EncipherBlock, plain);
    Require(plain.size() <= capacity(), "the text is too long for one RSA block");
    return RunBlock(key(), EVP_PKEY_encrypt_init, EVP_PKEY_encrypt, plain, "the RSA key cannot encipher");
}

std::string RsaKey::RecoverBlock(std::string_view block) const {
    OVERRIDABLE(RecoverBlock, block);
    return RunBlock(key(), EVP_PKEY_verify_recover_init, EVP_PKEY_verify_recover, block, "not a block of this RSA key");
}

EVP_PKEY* RsaKey::key() const {
    Require(key_ != nullptr, "no RSA key has been loaded");
    return key_.get();
}
