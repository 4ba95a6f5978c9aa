#include "storage/ciphers/block_cipher.h"

#include <stdexcept>

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include "script/override.h"
#include "storage/ciphers/owned.h"

namespace {

/// DES needs the legacy provider. In a context of our own, it changes nothing for the rest of the process.
OSSL_LIB_CTX* Library() {
    static const Owned<OSSL_LIB_CTX, OSSL_LIB_CTX_free> library(OSSL_LIB_CTX_new());
    static const Owned<OSSL_PROVIDER, OSSL_PROVIDER_unload> standard(OSSL_PROVIDER_load(library.get(), "default"));
    static const Owned<OSSL_PROVIDER, OSSL_PROVIDER_unload> legacy(OSSL_PROVIDER_load(library.get(), "legacy"));
    return library.get();
}

size_t BlockSize(const BlockCipher& cipher) { return cipher.algorithm == BlockCipher::Algorithm::DES ? 8 : 16; }

const char* NameOf(CipherMode mode) {
    switch (mode) {
        case CipherMode::CBC: return "CBC";
        case CipherMode::ECB: return "ECB";
        case CipherMode::OFB: return "OFB";
        case CipherMode::CFB: return "CFB8";
        default: throw std::invalid_argument("the cipher mode is not supported");
    }
}

std::string Transform(const BlockCipher& cipher, std::string data, bool enciphers) {
    const size_t block = BlockSize(cipher);
    const std::string name = cipher.algorithm == BlockCipher::Algorithm::DES
                                 ? fmt::format("DES-{}", NameOf(cipher.mode))
                                 : fmt::format("AES-{}-{}", 8 * cipher.key.size(), NameOf(cipher.mode));
    const Owned<EVP_CIPHER, EVP_CIPHER_free> algorithm(EVP_CIPHER_fetch(Library(), name.c_str(), nullptr));
    if (!algorithm || static_cast<size_t>(EVP_CIPHER_get_key_length(algorithm.get())) != cipher.key.size()) {
        throw std::invalid_argument(fmt::format("a key of {} bytes does not suit the cipher", cipher.key.size()));
    }
    const std::string iv = cipher.iv.empty() ? std::string(block, '\0') : cipher.iv;
    if (iv.size() != block) throw std::invalid_argument("the initialisation vector is not one block");
    if (data.size() % block != 0) throw std::invalid_argument("the data is not whole blocks");

    const auto bytes = [](const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); };
    const Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
    int written = 0;
    const bool done =
        EVP_CipherInit_ex2(context.get(), algorithm.get(), bytes(cipher.key), bytes(iv), enciphers, nullptr) &&
        EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
        EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(data.data()), &written, bytes(data),
                         static_cast<int>(data.size()));
    if (!done) throw std::runtime_error(name + " failed");
    return data;
}

/// The padding that fills `count` bytes.
std::string Padding(PaddingMode mode, size_t count) {
    std::string padding(count, mode == PaddingMode::PKCS7 ? static_cast<char>(count) : '\0');
    if (mode == PaddingMode::ISO10126)
        RAND_bytes(reinterpret_cast<unsigned char*>(padding.data()), static_cast<int>(count));
    padding.back() = static_cast<char>(count);
    return padding;
}

bool EndsInCount(PaddingMode mode) {
    if (mode < PaddingMode::None || mode > PaddingMode::ISO10126)
        throw std::invalid_argument("the padding is not supported");
    return mode != PaddingMode::None && mode != PaddingMode::Zeros;
}

}  // namespace

BlockCipher::BlockCipher(Algorithm algorithm_, std::string key_, CipherMode mode_, PaddingMode padding_,
                         std::string iv_)
    : algorithm(algorithm_), key(std::move(key_)), mode(mode_), padding(padding_), iv(std::move(iv_)) {
    OVERRIDABLE_NEW(BlockCipher, algorithm, key, mode, padding, iv);
}

std::string BlockCipher::Encipher(std::string_view plain) const {
    OVERRIDABLE(Encipher, plain);
    const size_t block = BlockSize(*this);
    const size_t missing = block - plain.size() % block;
    std::string data(plain);
    if (EndsInCount(padding)) data += Padding(padding, missing);
    if (padding == PaddingMode::Zeros) data.append(missing % block, '\0');
    return Transform(*this, std::move(data), true);
}

std::string BlockCipher::Decipher(std::string_view enciphered) const {
    OVERRIDABLE(Decipher, enciphered);
    std::string data = Transform(*this, std::string(enciphered), false);
    if (!EndsInCount(padding) || data.empty()) return data;
    const size_t count = static_cast<unsigned char>(data.back());
    const bool checksOut = count >= 1 && count <= BlockSize(*this) &&
                           (padding == PaddingMode::ISO10126 || data.ends_with(Padding(padding, count)));
    if (!checksOut) throw std::invalid_argument("the padding does not check out");
    data.resize(data.size() - count);
    return data;
}
