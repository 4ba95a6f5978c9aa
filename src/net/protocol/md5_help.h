#pragma once

#include <cstdint>
#include <string>

#include "runtime/base/object.h"

/// The second framing's cipher, with the state of one connection; and three MD5 helpers that share its name.
/// Every packet advances the state, so both ends stay in step only while none is lost or reordered.
/// A size that is less than a head or more than the buffer is an error that changes nothing.
class MD5Help final : public runtime::Object {
public:
    MD5Help();

    /// Enciphers the plain packet at the start of the buffer, which grows if it must, and gives the size to send.
    /// The first packet makes the key of both directions and carries it. `bufferSize` is not used.
    uint16_t EncryptBuffer(std::string& buffer, uint16_t size, uint16_t bufferSize);
    uint16_t EncryptBufferM(std::string& buffer, uint16_t size, uint16_t bufferSize);
    /// Deciphers in place. A wrong check byte throws, with the state advanced as for a good packet.
    uint16_t CrevasseBuffer(std::string& buffer, uint16_t size);
    void ClearData();

    bool SendsKeyNext() const;
    /// The bytes that enciphering a packet works in.
    static size_t RoomFor(size_t size, bool carriesKey);

    /// Of the trimmed text, in upper case.
    static std::string GetMD5Code1(const std::string& text);
    /// These two: of the whole text, in lower case.
    static std::string Md5WithUTF8String(const std::string& text);
    static std::string GetMD5Code2(const std::string& text);

private:
    static uint16_t SeedRandMap(uint16_t seed);
    static uint32_t KeyAfter(uint32_t word);
    uint8_t MapSendByte(uint8_t plain);
    uint8_t MapRecvByte(uint8_t mapped);

    uint8_t m_cbSendRound = 0;
    uint8_t m_cbRecvRound = 0;
    uint32_t m_dwSendXorKey = 0;
    uint32_t m_dwRecvXorKey = 0;
    uint32_t m_dwSendPacketCount = 0;
};
