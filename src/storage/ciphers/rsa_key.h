#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_pkey_st;

/// An RSA key, public or private, with PKCS#1 v1.5 padding. Every failure throws, and no error text holds the key.
class RsaKey {
public:
    /// SubjectPublicKeyInfo, PKCS#8, and the two of PKCS#1.
    enum class Der { PublicKeyInfo, PrivateKeyInfo, PublicKey, PrivateKey };

    /// Holds no key yet.
    RsaKey();
    static RsaKey FromDer(Der form, std::string_view der);
    /// An `RSAKeyValue` element; the private numbers are read when they are there.
    static RsaKey FromXml(const std::string& xml);

    std::string PublicXml() const;
    std::string PrivateXml() const;
    /// In the form `Der::PublicKey`.
    std::string PublicKeyDer() const;

    /// The most bytes that one block holds.
    size_t capacity() const;
    std::string EncipherBlock(std::string_view plain) const;
    /// Opens a block that was made with the private key.
    std::string RecoverBlock(std::string_view block) const;

private:
    /// Takes the key over.
    explicit RsaKey(evp_pkey_st* key);
    evp_pkey_st* key() const;

    std::shared_ptr<evp_pkey_st> key_;
};
