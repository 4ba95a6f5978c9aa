#pragma once

#include <optional>

#include "runtime/base/object.h"
#include "storage/ciphers/rsa_key.h"

// A "Java" key is the Base64 of a SubjectPublicKeyInfo or of a PKCS#8 private key; an XML key is an `RSAKeyValue`.

namespace Mirel::Common {

/// RSA for the scripts. Ciphertexts are Base64. A malformed key throws, except in `DecryptByPublicKey`.
class RSAUtil : public runtime::Object {
public:
    RSAUtil();

    static std::string RSAPublicKeyJava2Xml(const std::string& publicKey);
    static RsaKey GetPublicKeyParameter(const std::string& s);

    /// These three encipher the UTF-8 text in as many blocks as it needs; `encoding` has no effect.
    static std::string RSAEncryptMore(const std::string& xmlPublicKey, const std::string& m_strEncryptString);
    static std::string EncryptJava2Xml(const std::string& oriData, const std::string& publicKey);
    static std::string EncryptJava(const std::string& publicKeyJava, const std::string& data,
                                   const std::string& encoding);
    /// These two throw unless the encoded text fits one block.
    static std::string EncryptXml(const std::string& publicKeyXml, const std::string& data,
                                  const std::string& encoding);
    static std::string EncryptPEM(const std::string& publicKeyPEM, const std::string& data,
                                  const std::string& encoding);

    /// Opens one block that was made with the private key. Nothing on failure; only a null `s` throws.
    static std::optional<std::string> DecryptByPublicKey(const std::optional<std::string>& s, const std::string& key);

    /// Compresses, and then enciphers as `AESHelp::AESEncrypt` does. "" stays "".
    static std::string GZipCompressString(const std::string& rawString, const std::string& key);
    /// One gzip member.
    static std::string Compress(const std::string& rawData);
};

/// Conversions between the forms of a key. Every failure throws.
class RSAExtensions {
public:
    /// These two do not use `rsa`.
    static std::string ConvertToXmlPublicJavaKey(const RsaKey& rsa, const std::string& publicJavaKey);
    static std::string ConvertToXmlPrivateKey(const RsaKey& rsa, const std::string& privateJavaKey);

    static void FromPublicKeyJavaString(RsaKey& rsa, const std::string& publicJavaKey);
    static void FromPrivateKeyJavaString(RsaKey& rsa, const std::string& privateJavaKey);
    /// The public forms hold a SubjectPublicKeyInfo, the private ones a PKCS#1 key.
    static void LoadPublicKeyPEM(RsaKey& rsa, const std::string& sPEM);
    static void LoadPrivateKeyPEM(RsaKey& rsa, const std::string& sPEM);
    static void LoadPublicKeyDER(RsaKey& rsa, const std::string& DERData);
    static void LoadPrivateKeyDER(RsaKey& rsa, const std::string& DERData);

    static std::string GetDERFromPEM(const std::string& sPEM);
    /// The PKCS#1 key inside a SubjectPublicKeyInfo.
    static std::string GetRSAFromDER(const std::string& DERData);
    /// These two turn a PKCS#1 key into the blob that a key object imports, which is its XML text.
    static std::string GetPublicKeyBlobFromRSA(const std::string& RSAData);
    static std::string GetPrivateKeyDER(const std::string& DERData);
};

}  // namespace Mirel::Common
