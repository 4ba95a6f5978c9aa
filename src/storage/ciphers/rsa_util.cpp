#include "storage/ciphers/rsa_util.h"

#define ZLIB_CONST
#include <zlib.h>

#include "core/text/encodings.h"
#include "script/override.h"
#include "storage/ciphers/base64.h"
#include "storage/ciphers/block_cipher.h"

namespace Mirel::Common {
namespace {

using Der = RsaKey::Der;

std::string InBlocks(const RsaKey& key, std::string_view text) {
    std::string blocks;
    for (size_t at = 0; at < text.size(); at += key.capacity())
        blocks += key.EncipherBlock(text.substr(at, key.capacity()));
    return ToBase64(blocks);
}

std::string InOneBlock(const RsaKey& key, const std::string& text, const std::string& encoding) {
    return ToBase64(key.EncipherBlock(encodings::Encode(text, encodings::Named(encoding))));
}

}  // namespace

RSAUtil::RSAUtil() { OVERRIDABLE_NEW(RSAUtil); }

std::string RSAUtil::RSAPublicKeyJava2Xml(const std::string& publicKey) {
    OVERRIDABLE_STATIC(RSAPublicKeyJava2Xml, publicKey);
    return RSAExtensions::ConvertToXmlPublicJavaKey({}, publicKey);
}

RsaKey RSAUtil::GetPublicKeyParameter(const std::string& s) {
    OVERRIDABLE_STATIC(GetPublicKeyParameter, s);
    return RsaKey::FromDer(Der::PublicKeyInfo, FromBase64(s));
}

std::string RSAUtil::RSAEncryptMore(const std::string& xmlPublicKey, const std::string& m_strEncryptString) {
    OVERRIDABLE_STATIC(RSAEncryptMore, xmlPublicKey, m_strEncryptString);
    if (m_strEncryptString.empty()) return "";
    if (xmlPublicKey.empty()) throw std::invalid_argument("Invalid Public Key");
    return InBlocks(RsaKey::FromXml(xmlPublicKey), m_strEncryptString);
}

std::string RSAUtil::EncryptJava2Xml(const std::string& oriData, const std::string& publicKey) {
    OVERRIDABLE_STATIC(EncryptJava2Xml, oriData, publicKey);
    return RSAEncryptMore(RSAPublicKeyJava2Xml(publicKey), oriData);
}

std::string RSAUtil::EncryptJava(const std::string& publicKeyJava, const std::string& data,
                                 const std::string& encoding) {
    OVERRIDABLE_STATIC(EncryptJava, publicKeyJava, data, encoding);
    RsaKey key;
    RSAExtensions::FromPublicKeyJavaString(key, publicKeyJava);
    return InBlocks(key, data);
}

std::string RSAUtil::EncryptXml(const std::string& publicKeyXml, const std::string& data, const std::string& encoding) {
    OVERRIDABLE_STATIC(EncryptXml, publicKeyXml, data, encoding);
    return InOneBlock(RsaKey::FromXml(publicKeyXml), data, encoding);
}

std::string RSAUtil::EncryptPEM(const std::string& publicKeyPEM, const std::string& data, const std::string& encoding) {
    OVERRIDABLE_STATIC(EncryptPEM, publicKeyPEM, data, encoding);
    RsaKey key;
    RSAExtensions::LoadPublicKeyPEM(key, publicKeyPEM);
    return InOneBlock(key, data, encoding);
}

std::optional<std::string> RSAUtil::DecryptByPublicKey(const std::optional<std::string>& s, const std::string& key) {
    OVERRIDABLE_STATIC(DecryptByPublicKey, s, key);
    if (!s) throw std::invalid_argument("the ciphertext is null");
    try {
        return GetPublicKeyParameter(key).RecoverBlock(FromBase64(*s));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string RSAUtil::GZipCompressString(const std::string& rawString, const std::string& key) {
    OVERRIDABLE_STATIC(GZipCompressString, rawString, key);
    if (rawString.empty()) return "";
    return ToBase64(BlockCipher{BlockCipher::Algorithm::AES, key}.Encipher(Compress(rawString)));
}

std::string RSAUtil::Compress(const std::string& rawData) {
    OVERRIDABLE_STATIC(Compress, rawData);
    constexpr int gzipWindow = MAX_WBITS + 16, memoryLevel = 8;
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzipWindow, memoryLevel, Z_DEFAULT_STRATEGY);
    const runtime::Finally end([&] { deflateEnd(&stream); });
    std::string packed(deflateBound(&stream, rawData.size()), '\0');
    stream.next_in = reinterpret_cast<const Bytef*>(rawData.data());
    stream.avail_in = static_cast<uInt>(rawData.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END || stream.total_in != rawData.size())
        throw std::runtime_error("the data cannot be compressed");
    packed.resize(stream.total_out);
    return packed;
}

std::string RSAExtensions::ConvertToXmlPublicJavaKey(const RsaKey& rsa, const std::string& publicJavaKey) {
    OVERRIDABLE_STATIC(ConvertToXmlPublicJavaKey, rsa, publicJavaKey);
    return RsaKey::FromDer(Der::PublicKeyInfo, FromBase64(publicJavaKey)).PublicXml();
}

std::string RSAExtensions::ConvertToXmlPrivateKey(const RsaKey& rsa, const std::string& privateJavaKey) {
    OVERRIDABLE_STATIC(ConvertToXmlPrivateKey, rsa, privateJavaKey);
    return RsaKey::FromDer(Der::PrivateKeyInfo, FromBase64(privateJavaKey)).PrivateXml();
}

void RSAExtensions::FromPublicKeyJavaString(RsaKey& rsa, const std::string& publicJavaKey) {
    OVERRIDABLE_STATIC(FromPublicKeyJavaString, std::ref(rsa), publicJavaKey);
    rsa = RsaKey::FromXml(ConvertToXmlPublicJavaKey(rsa, publicJavaKey));
}

void RSAExtensions::FromPrivateKeyJavaString(RsaKey& rsa, const std::string& privateJavaKey) {
    OVERRIDABLE_STATIC(FromPrivateKeyJavaString, std::ref(rsa), privateJavaKey);
    rsa = RsaKey::FromXml(ConvertToXmlPrivateKey(rsa, privateJavaKey));
}

void RSAExtensions::LoadPublicKeyPEM(RsaKey& rsa, const std::string& sPEM) {
    OVERRIDABLE_STATIC(LoadPublicKeyPEM, std::ref(rsa), sPEM);
    LoadPublicKeyDER(rsa, GetDERFromPEM(sPEM));
}

void RSAExtensions::LoadPrivateKeyPEM(RsaKey& rsa, const std::string& sPEM) {
    OVERRIDABLE_STATIC(LoadPrivateKeyPEM, std::ref(rsa), sPEM);
    LoadPrivateKeyDER(rsa, GetDERFromPEM(sPEM));
}

void RSAExtensions::LoadPublicKeyDER(RsaKey& rsa, const std::string& DERData) {
    OVERRIDABLE_STATIC(LoadPublicKeyDER, std::ref(rsa), DERData);
    rsa = RsaKey::FromXml(GetPublicKeyBlobFromRSA(GetRSAFromDER(DERData)));
}

void RSAExtensions::LoadPrivateKeyDER(RsaKey& rsa, const std::string& DERData) {
    OVERRIDABLE_STATIC(LoadPrivateKeyDER, std::ref(rsa), DERData);
    rsa = RsaKey::FromXml(GetPrivateKeyDER(DERData));
}

std::string RSAExtensions::GetDERFromPEM(const std::string& sPEM) {
    OVERRIDABLE_STATIC(GetDERFromPEM, sPEM);
    const size_t header = sPEM.find("-----BEGIN ");
    const size_t footer = sPEM.find("-----END ", header);
    if (footer == std::string::npos) throw std::invalid_argument("not a PEM text");
    const std::string_view block = std::string_view(sPEM).substr(header, footer - header);
    return FromBase64(block.substr(block.rfind('-') + 1));
}

std::string RSAExtensions::GetRSAFromDER(const std::string& DERData) {
    OVERRIDABLE_STATIC(GetRSAFromDER, DERData);
    return RsaKey::FromDer(Der::PublicKeyInfo, DERData).PublicKeyDer();
}

std::string RSAExtensions::GetPublicKeyBlobFromRSA(const std::string& RSAData) {
    OVERRIDABLE_STATIC(GetPublicKeyBlobFromRSA, RSAData);
    return RsaKey::FromDer(Der::PublicKey, RSAData).PublicXml();
}

std::string RSAExtensions::GetPrivateKeyDER(const std::string& DERData) {
    OVERRIDABLE_STATIC(GetPrivateKeyDER, DERData);
    return RsaKey::FromDer(Der::PrivateKey, DERData).PrivateXml();
}

}  // namespace Mirel::Common
