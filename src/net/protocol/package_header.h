#pragma once

#include <string>
#include <string_view>

#include "net/protocol/global_def.h"

/// The header of a packet of the first framing, which follows the four bytes of its total.
class PackageHeader final : public runtime::Object {
public:
    /// With `change`, numbers are swapped between the host and the wire.
    explicit PackageHeader(bool change);

    /// The header behind its length. The extra text goes out in reverse.
    std::string PackageHeaderToBuffer(char16_t version, char16_t encrypt, int16_t kind, int16_t id,
                                      const std::string& other) const;
    /// Reads a whole packet as it was on the wire. The payload's length is negative when the header claims too much.
    void BufferToPackageHeader(std::string_view recvBytes, int& headerLength, int& payloadLength);

    char16_t Version() const;
    char16_t Encrypt() const;
    int16_t Kind() const;
    int16_t Id() const;
    std::string Other() const;

private:
    char16_t mVersion = GlobalDef::VERSION;
    char16_t mEncrypt = GlobalDef::ENCRYPT;
    int16_t mKind = 0;
    int16_t mId = 0;
    std::string mOther;
    bool mChange;
};
