/*
 * Checks the DES and AES text helpers against fixed ciphertexts and settles how they report
 * failure. The DES cipher calls answer bad input with an empty text, while the AES calls and the
 * DES scramblers throw, so a caller must know which kind it uses.
 */
#include "storage/ciphers/aes_help.h"
#include "storage/ciphers/des_help.h"
#include "support/fixtures.h"

// The enciphered texts are from the openssl program.

TEST(DESHelp, AgreesWithOpensslOverGbkText) {
    // "abcdefgh" fills a block of eight bytes, so PKCS7 adds a whole block more and the result has
    // 32 digits. The eleven bytes of "hello world" are padded to sixteen even in OFB and CFB.
    const std::tuple<const char*, CipherMode, PaddingMode, const char*> cases[] = {
        {"大厅a", CipherMode::ECB, PaddingMode::PKCS7, "5C4C535E5CB39754"},
        {"abcdefgh", CipherMode::CBC, PaddingMode::PKCS7, "5143502A93BF5793EA213E94B4212294"},
        {"ab", CipherMode::ECB, PaddingMode::ANSIX923, "09E2FF8EA8447EE4"},
        {"hello world", CipherMode::OFB, PaddingMode::PKCS7, "FEB56EE417F5FBE69B19FCDA2C6A17AF"},
        {"hello world", CipherMode::CFB, PaddingMode::PKCS7, "FE0C815405FD275284E6F6CB08599485"},
    };
    for (const auto& [text, mode, padding, digits] : cases) {
        // Only the first eight characters of the key count: the longer key here and the short one
        // below belong together.
        EXPECT_EQ(DESHelp::Encrypt(text, "12345678 and more", mode, padding), digits);
        // The extra "7" leaves half a byte at the end, which deciphering must ignore.
        EXPECT_EQ(DESHelp::Decipher(digits + std::string("7"), "12345678", mode, padding), text);
    }
}

TEST(DESHelp, EveryFailureGivesAnEmptyText) {
    EXPECT_EQ(DESHelp::Encrypt("a", "1234567", CipherMode::ECB, PaddingMode::PKCS7), "");
    // One byte is no whole block, and without padding nothing fills it up.
    EXPECT_EQ(DESHelp::Encrypt("a", "12345678", CipherMode::ECB, PaddingMode::None), "");
    EXPECT_EQ(DESHelp::Encrypt("a", "12345678", CipherMode::CTS, PaddingMode::PKCS7), "");
    // "0011" is two bytes, less than a block. The last digits are "ab" under ANSIX923, which ends
    // in zeros and a 6, where PKCS7 wants six bytes of 6.
    for (const char* digits : {"", "0", "not hexadecimal!", "0011", "09E2FF8EA8447EE4"}) {
        EXPECT_EQ(DESHelp::Decipher(digits, "12345678", CipherMode::ECB, PaddingMode::PKCS7), "") << digits;
    }
}

TEST(DESHelp, ScramblersRepeatTheKey) {
    EXPECT_EQ(DESHelp::TextEncrypt(std::string(5, '\0'), "ab"), "ababa");
    // The scrambling is an exclusive or over characters, not over UTF-8 bytes: U+5927 becomes
    // U+5926, and "b" becomes "c".
    EXPECT_EQ(DESHelp().TextDecrypt("大b", "\1"), "夦c");
    EXPECT_ANY_THROW(DESHelp::TextEncrypt("a", ""));
    EXPECT_ANY_THROW(DESHelp::TextEncrypt(std::nullopt, "ab"));
}

TEST(AESHelp, AgreesWithOpensslAndRaisesItsFailures) {
    const std::string key = "1234567812345678";
    EXPECT_EQ(AESHelp::AESEncrypt("大厅", key), "Om3G7aqsP1KFCLNweorS3A==");
    EXPECT_EQ(AESHelp::AESDecrypt("Om3G7aqsP1KFCLNweorS3A==", key), "大厅");
    // The mode takes a key of 32 bytes here and a start vector of 16.
    EXPECT_EQ(AESHelp::AESDecryptCBC("V4uRrITsfWqvW/XLJBA6OA==", key + key, key), "hello");
    EXPECT_ANY_THROW(AESHelp::AESEncrypt("a", "ten bytes!"));
    // The last text is sound base64 but belongs to the CBC key above, so it fails in the
    // deciphering rather than in the decoding.
    for (const char* text : {"*not*base64*", "a===", "V4uRrITsfWqvW/XLJBA6OA=="})
        EXPECT_ANY_THROW(AESHelp::AESDecrypt(text, key)) << text;
}
