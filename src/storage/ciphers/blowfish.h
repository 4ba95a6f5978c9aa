#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/base/object.h"

/// The initial tables of `Blowfish`, and two of its helpers.
class GlobalMembers {
public:
    using PArray = std::array<uint32_t, 18>;
    using SBoxes = std::array<std::array<uint32_t, 256>, 4>;

    /// The fraction of pi, which is worked out on first use.
    static const PArray& initial_pary();
    static const SBoxes& initial_sbox();

    static uint32_t GCD(uint32_t larger, uint32_t smaller);
    /// 0 when the data does not end in a padding.
    static size_t PKCS5PaddingLength(const std::string& data);
};

/// Blowfish in ECB mode with PKCS#5 padding, for the scripts. Each half of a block is little-endian, so the bytes
/// differ from those of the usual, big-endian form. Until `SetKey` the tables are all zero.
class Blowfish : public runtime::Object {
public:
    Blowfish();

    /// The key is the two joined. Throws when that is empty or either is null.
    void SetKey(const std::optional<std::string>& key, const std::optional<std::string>& serverSecret);
    std::string Encrypt(const std::string& src);
    /// Enciphers, and then replaces whatever is not UTF-8; nothing can reverse that.
    std::string EncryptText(const std::string& src);
    /// Deciphers the whole blocks of `src` in place, and gives it without its padding, if it has one.
    std::string Decrypt(std::string& src);

    void EncryptBlock(uint32_t& left, uint32_t& right);
    void DecryptBlock(uint32_t& left, uint32_t& right);
    uint32_t Feistel(uint32_t x) const;
    static void Swap(uint32_t& a, uint32_t& b);

    /// These two are big-endian. The first gives a buffer that its next call overwrites.
    const std::string& intToByteArray(uint32_t number);
    static int32_t byteArrayToInt(const std::string& bytes);
    /// These two write the bytes in reverse order. Like the next, they throw for a position outside the data.
    void ChangeList(std::string& list, size_t start, const std::string& bytes);
    void ChangeArray(std::string& array, size_t start, const std::string& bytes);
    /// Widens each byte to a word.
    void mem_copy(std::vector<uint32_t>& dst, int dst_offst, const std::string& src, int src_offst, int len);

private:
    std::string intArray;
    GlobalMembers::PArray pary_{};
    GlobalMembers::SBoxes sbox_{};
};
