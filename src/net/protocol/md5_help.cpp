#include "net/protocol/md5_help.h"

#include <algorithm>
#include <random>

#include <fmt/core.h>

#include "core/config/settings.h"
#include "net/bytes/byte_order.h"
#include "net/protocol/global_def.h"
#include "runtime/base/strings.h"
#include "script/override.h"
#include "storage/ciphers/digest.h"

namespace {

constexpr size_t wordSize = sizeof(uint32_t);
/// What comes before stays in the clear.
constexpr size_t cipherStart = sizeof(GlobalDef::CMD_Info);
constexpr size_t keyOffset = sizeof(GlobalDef::CMD_Head);

const auto& constants = Settings::Current().packetCipher;

/// Without the white space at either end, as Unicode counts it: an ideographic or a no-break space is white space too.
std::string_view TrimmedOfWhiteSpace(std::string_view text) {
    constexpr std::string_view spaces[] = {"\t",     "\n",     "\v",     "\f",     "\r",     " ",      "\u0085",
                                           "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
                                           "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u2028",
                                           "\u2029", "\u202F", "\u205F", "\u3000"};
    const auto first = [&] {
        return std::ranges::find_if(spaces, [&](auto space) { return text.starts_with(space); });
    };
    const auto last = [&] { return std::ranges::find_if(spaces, [&](auto space) { return text.ends_with(space); }); };
    for (auto space = first(); space != std::end(spaces); space = first()) text.remove_prefix(space->size());
    for (auto space = last(); space != std::end(spaces); space = last()) text.remove_suffix(space->size());
    return text;
}

void CheckSize(const std::string& buffer, size_t size) {
    if (size >= sizeof(GlobalDef::CMD_Head) && size <= buffer.size()) return;
    throw std::out_of_range(fmt::format("a buffer of {} bytes holds no packet of {}", buffer.size(), size));
}

}  // namespace

MD5Help::MD5Help() { OVERRIDABLE_NEW(MD5Help); }

bool MD5Help::SendsKeyNext() const {
    OVERRIDABLE(SendsKeyNext);
    return m_dwSendPacketCount == 0;
}

size_t MD5Help::RoomFor(size_t size, bool carriesKey) {
    OVERRIDABLE_STATIC(RoomFor, size, carriesKey);
    return (size + wordSize - 1) / wordSize * wordSize + (carriesKey ? wordSize : 0);
}

uint16_t MD5Help::EncryptBuffer(std::string& buffer, uint16_t size, uint16_t bufferSize) {
    OVERRIDABLE(EncryptBuffer, std::ref(buffer), size, bufferSize);
    CheckSize(buffer, size);
    const bool carriesKey = SendsKeyNext();
    const size_t sentSize = size + (carriesKey ? wordSize : 0);
    if (sentSize > UINT16_MAX) throw std::length_error("the packet leaves no room for the key");

    std::string packet = buffer.substr(0, size);
    uint8_t sum = 0;
    for (size_t at = cipherStart; at < size; ++at) {
        sum += packet[at];
        packet[at] = static_cast<char>(MapSendByte(packet[at]));
    }
    StoreNumber(packet.data(), GlobalDef::CMD_Info{GlobalDef::SOCKET_VER, uint8_t(-sum), uint16_t(sentSize)});

    if (carriesKey) m_dwSendXorKey = m_dwRecvXorKey = KeyAfter(static_cast<uint16_t>(std::random_device()()));
    const uint32_t firstKey = m_dwSendXorKey;
    packet.resize(RoomFor(size, false));
    for (size_t at = cipherStart; at < packet.size(); at += wordSize) {
        const uint32_t word = LoadNumber<uint32_t>(&packet[at]) ^ m_dwSendXorKey;
        StoreNumber(&packet[at], word);
        m_dwSendXorKey = KeyAfter(word);
    }
    if (carriesKey) packet.insert(keyOffset, BytesOfNumber(firstKey));

    ++m_dwSendPacketCount;
    buffer.replace(0, packet.size(), packet);
    return static_cast<uint16_t>(sentSize);
}

uint16_t MD5Help::EncryptBufferM(std::string& buffer, uint16_t size, uint16_t bufferSize) {
    OVERRIDABLE(EncryptBufferM, std::ref(buffer), size, bufferSize);
    return EncryptBuffer(buffer, size, bufferSize);
}

uint16_t MD5Help::CrevasseBuffer(std::string& buffer, uint16_t size) {
    OVERRIDABLE(CrevasseBuffer, std::ref(buffer), size);
    CheckSize(buffer, size);
    char* const packet = buffer.data();
    for (size_t at = cipherStart; at < size; at += wordSize) {
        // The last word's zero padding is not sent: it enciphered to the key's own bytes.
        const size_t sent = std::min(wordSize, size - at);
        uint32_t word = m_dwRecvXorKey;
        std::memcpy(&word, packet + at, sent);
        const uint32_t mapped = word ^ std::exchange(m_dwRecvXorKey, KeyAfter(word));
        std::memcpy(packet + at, &mapped, sent);
    }
    uint8_t sum = LoadNumber<GlobalDef::CMD_Info>(packet).cbCheckCode;
    for (size_t at = cipherStart; at < size; ++at) {
        packet[at] = static_cast<char>(MapRecvByte(packet[at]));
        sum += packet[at];
    }
    if (sum != 0) throw std::runtime_error("数据包校验码错误");
    return size;
}

void MD5Help::ClearData() {
    OVERRIDABLE(ClearData);
    m_cbSendRound = m_cbRecvRound = 0;
    m_dwSendXorKey = m_dwRecvXorKey = m_dwSendPacketCount = 0;
}

uint16_t MD5Help::SeedRandMap(uint16_t seed) {
    OVERRIDABLE_STATIC(SeedRandMap, seed);
    return static_cast<uint16_t>((uint64_t{seed} * constants.multiplier + constants.addend) >> 16);
}

uint32_t MD5Help::KeyAfter(uint32_t word) {
    OVERRIDABLE_STATIC(KeyAfter, word);
    return GlobalDef::g_dwPacketKey() ^ (uint32_t{SeedRandMap(word >> 16)} << 16 | SeedRandMap(word & 0xFFFF));
}

uint8_t MD5Help::MapSendByte(uint8_t plain) {
    OVERRIDABLE(MapSendByte, plain);
    const uint8_t mapped = GlobalDef::g_SendByteMap()[static_cast<uint8_t>(plain + m_cbSendRound)];
    m_cbSendRound += constants.roundStep;
    return mapped;
}

uint8_t MD5Help::MapRecvByte(uint8_t mapped) {
    OVERRIDABLE(MapRecvByte, mapped);
    const uint8_t plain = GlobalDef::g_RecvByteMap()[mapped] - m_cbRecvRound;
    m_cbRecvRound += constants.roundStep;
    return plain;
}

std::string MD5Help::GetMD5Code1(const std::string& text) {
    OVERRIDABLE_STATIC(GetMD5Code1, text);
    return runtime::ToHex(Md5::Of(TrimmedOfWhiteSpace(text)));
}

std::string MD5Help::Md5WithUTF8String(const std::string& text) {
    OVERRIDABLE_STATIC(Md5WithUTF8String, text);
    return runtime::ToLower(runtime::ToHex(Md5::Of(text)));
}

std::string MD5Help::GetMD5Code2(const std::string& text) {
    OVERRIDABLE_STATIC(GetMD5Code2, text);
    return Md5WithUTF8String(text);
}
