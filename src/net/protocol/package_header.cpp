#include "net/protocol/package_header.h"

#include <fmt/core.h>

#include "net/bytes/byte_order.h"
#include "net/protocol/framing.h"
#include "runtime/base/console.h"
#include "script/override.h"

namespace {

/// Version, encrypt mark, kind and id.
constexpr int fixedLength = 6;

}  // namespace

PackageHeader::PackageHeader(bool change) : mChange(change) { OVERRIDABLE_NEW(PackageHeader, change); }

std::string PackageHeader::PackageHeaderToBuffer(char16_t version, char16_t encrypt, int16_t kind, int16_t id,
                                                 const std::string& other) const {
    OVERRIDABLE(PackageHeaderToBuffer, version, encrypt, kind, id, other);
    if (other.size() > UINT16_MAX - fixedLength) throw std::length_error("the header's text is too long");
    std::string head = BytesOfNumber<uint16_t>(fixedLength + other.size(), mChange);
    head += {static_cast<char>(version), static_cast<char>(encrypt)};
    head += BytesOfNumber(kind, mChange) + BytesOfNumber(id, mChange);
    return head.append(other.rbegin(), other.rend());
}

void PackageHeader::BufferToPackageHeader(std::string_view recvBytes, int& headerLength, int& payloadLength) {
    OVERRIDABLE(BufferToPackageHeader, recvBytes, std::ref(headerLength), std::ref(payloadLength));
    headerLength = payloadLength = 0;
    if (recvBytes.size() < first_framing::headSize) {
        return runtime::Console::LogError(
            fmt::format("BufferToPackageHeader recvBytes.Length : {} < 12", recvBytes.size()));
    }
    headerLength = LoadNumber<uint16_t>(&recvBytes[4], mChange);
    payloadLength = static_cast<int>(LoadNumber<uint32_t>(&recvBytes[0], mChange) - headerLength - sizeof(uint16_t));
    mKind = LoadNumber<int16_t>(&recvBytes[8], mChange);
    mId = LoadNumber<int16_t>(&recvBytes[10], mChange);
    if (headerLength > fixedLength) mOther = recvBytes.substr(first_framing::headSize, headerLength - fixedLength);
}

char16_t PackageHeader::Version() const {
    OVERRIDABLE(Version);
    return mVersion;
}

char16_t PackageHeader::Encrypt() const {
    OVERRIDABLE(Encrypt);
    return mEncrypt;
}

int16_t PackageHeader::Kind() const {
    OVERRIDABLE(Kind);
    return mKind;
}

int16_t PackageHeader::Id() const {
    OVERRIDABLE(Id);
    return mId;
}

std::string PackageHeader::Other() const {
    OVERRIDABLE(Other);
    return mOther;
}
