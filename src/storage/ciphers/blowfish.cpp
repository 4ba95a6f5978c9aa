#include "storage/ciphers/blowfish.h"

#include <algorithm>
#include <numeric>

#include <fmt/core.h>
#include <openssl/bn.h>

#include "runtime/base/strings.h"
#include "script/override.h"
#include "storage/ciphers/owned.h"

namespace {

using Number = Owned<BIGNUM, BN_free>;

constexpr size_t blockSize = 8;

uint32_t BigEndianAt(std::string_view bytes, size_t at) {
    uint32_t word = 0;
    for (size_t index = at; index < at + 4; ++index) word = word << 8 | static_cast<unsigned char>(bytes.at(index));
    return word;
}

uint32_t LittleEndianAt(std::string_view bytes, size_t at) { return __builtin_bswap32(BigEndianAt(bytes, at)); }

/// Throws, naming the arguments, unless `count` items from `start` lie within the `size` of `into`.
void CheckSpan(const char* startName, int64_t start, const char* countName, int64_t count, const char* into,
               size_t size) {
    const int64_t last = static_cast<int64_t>(size) - count;
    if (last < 0) throw std::out_of_range(fmt::format("{} {} is more than #{}, {}", countName, count, into, size));
    if (start < 0 || start > last)
        throw std::out_of_range(fmt::format("{} {} is outside 0 to {}", startName, start, last));
}

/// factor * arctan(1 / x) * 2^bits, by Euler's series.
Number ScaledArctan(BN_ULONG factor, BN_ULONG x, int bits) {
    Number sum(BN_new());
    const Number term(BN_new());
    BN_set_word(term.get(), factor * x);
    BN_lshift(term.get(), term.get(), bits);
    for (BN_ULONG k = 0; !BN_is_zero(term.get()); ++k) {
        BN_div_word(term.get(), (2 * k + 1) * (1 + x * x));
        BN_add(sum.get(), sum.get(), term.get());
        BN_mul_word(term.get(), 2 * k + 2);
    }
    return sum;
}

/// The first bytes after the point, by Machin's formula.
std::string FractionOfPi(int size) {
    // Every division rounds down; the spare bytes at the end take up the error.
    constexpr int spare = 8;
    const int bits = 8 * (size + spare);
    const Number pi = ScaledArctan(16, 5, bits);
    BN_sub(pi.get(), pi.get(), ScaledArctan(4, 239, bits).get());
    std::string bytes(BN_num_bytes(pi.get()), '\0');
    BN_bn2bin(pi.get(), reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes.substr(1, size);
}

struct Tables {
    GlobalMembers::PArray pary;
    GlobalMembers::SBoxes sbox;
};

const Tables& InitialTables() {
    static const Tables tables = [] {
        const std::string pi = FractionOfPi(sizeof(Tables));
        size_t used = 0;
        const auto nextWord = [&] { return BigEndianAt(pi, 4 * used++); };
        Tables made{};
        std::ranges::generate(made.pary, nextWord);
        for (auto& box : made.sbox) std::ranges::generate(box, nextWord);
        return made;
    }();
    return tables;
}

}  // namespace

const GlobalMembers::PArray& GlobalMembers::initial_pary() { return InitialTables().pary; }

const GlobalMembers::SBoxes& GlobalMembers::initial_sbox() { return InitialTables().sbox; }

uint32_t GlobalMembers::GCD(uint32_t larger, uint32_t smaller) {
    OVERRIDABLE_STATIC(GCD, larger, smaller);
    return std::gcd(larger, smaller);
}

size_t GlobalMembers::PKCS5PaddingLength(const std::string& data) {
    OVERRIDABLE_STATIC(PKCS5PaddingLength, data);
    if (data.empty()) return 0;
    const size_t count = static_cast<unsigned char>(data.back());
    return count <= blockSize && data.ends_with(std::string(count, data.back())) ? count : 0;
}

Blowfish::Blowfish() { OVERRIDABLE_NEW(Blowfish); }

void Blowfish::SetKey(const std::optional<std::string>& key, const std::optional<std::string>& serverSecret) {
    OVERRIDABLE(SetKey, key, serverSecret);
    if (!key || !serverSecret) throw std::invalid_argument("the key or the secret is null");
    pary_ = GlobalMembers::initial_pary();
    sbox_ = GlobalMembers::initial_sbox();
    const std::string joined = *key + *serverSecret;
    if (joined.empty()) throw std::invalid_argument("the key is empty");

    // The fewest repeats of the key that make whole words.
    const uint32_t repeats = 4 / std::clamp(GlobalMembers::GCD(static_cast<uint32_t>(joined.size()), 4), 1u, 4u);
    std::string period;
    for (uint32_t count = 0; count < repeats; ++count) period += joined;
    for (size_t index = 0; index < pary_.size(); ++index)
        pary_[index] ^= BigEndianAt(period, 4 * index % period.size());

    uint32_t left = 0, right = 0;
    const auto refill = [&](std::span<uint32_t> table) {
        for (size_t index = 0; index < table.size(); index += 2) {
            EncryptBlock(left, right);
            table[index] = left;
            table[index + 1] = right;
        }
    };
    refill(pary_);
    for (auto& box : sbox_) refill(box);
}

std::string Blowfish::Encrypt(const std::string& src) {
    OVERRIDABLE(Encrypt, src);
    const size_t padding = blockSize - src.size() % blockSize;
    std::string data = src + std::string(padding, static_cast<char>(padding));
    for (size_t at = 0; at + blockSize <= data.size(); at += blockSize) {
        uint32_t left = LittleEndianAt(data, at), right = LittleEndianAt(data, at + 4);
        EncryptBlock(left, right);
        ChangeList(data, at, intToByteArray(left));
        ChangeList(data, at + 4, intToByteArray(right));
    }
    return data;
}

std::string Blowfish::EncryptText(const std::string& src) {
    OVERRIDABLE(EncryptText, src);
    return runtime::ToUtf8(runtime::ToCodePoints(Encrypt(src)));
}

std::string Blowfish::Decrypt(std::string& src) {
    OVERRIDABLE(Decrypt, src);
    for (size_t at = 0; at + blockSize <= src.size(); at += blockSize) {
        uint32_t left = LittleEndianAt(src, at), right = LittleEndianAt(src, at + 4);
        DecryptBlock(left, right);
        ChangeArray(src, at, intToByteArray(left));
        ChangeArray(src, at + 4, intToByteArray(right));
    }
    return src.substr(0, src.size() - GlobalMembers::PKCS5PaddingLength(src));
}

void Blowfish::EncryptBlock(uint32_t& left, uint32_t& right) {
    OVERRIDABLE(EncryptBlock, std::ref(left), std::ref(right));
    for (int round = 0; round < 16; ++round) {
        left ^= pary_[round];
        right ^= Feistel(left);
        Swap(left, right);
    }
    Swap(left, right);
    right ^= pary_[16];
    left ^= pary_[17];
}

void Blowfish::DecryptBlock(uint32_t& left, uint32_t& right) {
    OVERRIDABLE(DecryptBlock, std::ref(left), std::ref(right));
    for (int round = 17; round > 1; --round) {
        left ^= pary_[round];
        right ^= Feistel(left);
        Swap(left, right);
    }
    Swap(left, right);
    right ^= pary_[1];
    left ^= pary_[0];
}

uint32_t Blowfish::Feistel(uint32_t x) const {
    OVERRIDABLE(Feistel, x);
    return ((sbox_[0][x >> 24] + sbox_[1][x >> 16 & 0xFF]) ^ sbox_[2][x >> 8 & 0xFF]) + sbox_[3][x & 0xFF];
}

void Blowfish::Swap(uint32_t& a, uint32_t& b) {
    OVERRIDABLE_STATIC(Swap, std::ref(a), std::ref(b));
    std::swap(a, b);
}

const std::string& Blowfish::intToByteArray(uint32_t number) {
    OVERRIDABLE(intToByteArray, number);
    intArray.clear();
    for (const int shift : {24, 16, 8, 0}) intArray += static_cast<char>(number >> shift);
    return intArray;
}

int32_t Blowfish::byteArrayToInt(const std::string& bytes) {
    OVERRIDABLE_STATIC(byteArrayToInt, bytes);
    if (bytes.size() < 4) throw std::invalid_argument(fmt::format("4 bytes expected, got {}", bytes.size()));
    return static_cast<int32_t>(BigEndianAt(bytes, 0));
}

void Blowfish::ChangeList(std::string& list, size_t start, const std::string& bytes) {
    OVERRIDABLE(ChangeList, std::ref(list), start, bytes);
    ChangeArray(list, start, bytes);
}

void Blowfish::ChangeArray(std::string& array, size_t start, const std::string& bytes) {
    OVERRIDABLE(ChangeArray, std::ref(array), start, bytes);
    CheckSpan("start", static_cast<int64_t>(start), "#bytes", static_cast<int64_t>(bytes.size()), "array",
              array.size());
    std::ranges::reverse_copy(bytes, array.begin() + static_cast<std::ptrdiff_t>(start));
}

void Blowfish::mem_copy(std::vector<uint32_t>& dst, int dst_offst, const std::string& src, int src_offst, int len) {
    OVERRIDABLE(mem_copy, std::ref(dst), dst_offst, src, src_offst, len);
    if (len <= 0) return;
    CheckSpan("dst_offst", dst_offst, "len", len, "dst", dst.size());
    CheckSpan("src_offst", src_offst, "len", len, "src", src.size());
    for (int index = 0; index < len; ++index)
        dst[dst_offst + index] = static_cast<unsigned char>(src[src_offst + index]);
}
