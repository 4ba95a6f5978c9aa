#pragma once

#include <string>
#include <string_view>

enum class CipherMode { CBC = 1, ECB = 2, OFB = 3, CFB = 4, CTS = 5 };
enum class PaddingMode { None = 1, PKCS7 = 2, Zeros = 3, ANSIX923 = 4, ISO10126 = 5 };

/// DES or AES over whole messages, on any thread. Every failure throws, and no error text holds the key.
/// CFB feeds back 8 bits; CTS is refused.
struct BlockCipher {
    enum class Algorithm { DES, AES };

    BlockCipher(Algorithm algorithm, std::string key, CipherMode mode = CipherMode::ECB,
                PaddingMode padding = PaddingMode::PKCS7, std::string iv = {});

    std::string Encipher(std::string_view plain) const;
    /// Zero padding cannot be told from data, so it stays.
    std::string Decipher(std::string_view enciphered) const;

    Algorithm algorithm;
    /// 8 bytes for DES; 16, 24 or 32 for AES.
    std::string key;
    CipherMode mode = CipherMode::ECB;
    PaddingMode padding = PaddingMode::PKCS7;
    /// One block, or empty for zeros. ECB has no use for it.
    std::string iv;
};
