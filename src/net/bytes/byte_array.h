#pragma once

#include <cstdint>
#include <string>

#include <endian.h>

#include "runtime/base/object.h"

// The C library has macros by the names of two members. It uses others itself.
#undef BIG_ENDIAN
#undef LITTLE_ENDIAN

/// Bytes in memory, with a position at which they are read and written.
struct ByteStream final : runtime::Object {
    ByteStream();

    /// Fewer at the end of the data.
    std::string Read(size_t count);
    /// Beyond the end, the data grows; a gap is filled with zeros.
    void Write(std::string_view bytes);

    std::string data;
    size_t position = 0;
};

/// Reads and writes numbers, booleans and texts in either byte order. In a number, a missing byte reads as 255.
class ByteArray final : public runtime::Object {
public:
    static inline std::string BIG_ENDIAN = "BIG_ENDIAN";
    static inline std::string LITTLE_ENDIAN = "LITTLE_ENDIAN";

    ByteArray();
    explicit ByteArray(std::string bytes);
    /// Whatever follows it throws.
    void dispose();

    uint32_t Length() const;
    uint32_t Position() const;
    void SetPosition(uint32_t position);
    uint32_t BytesAvailable() const;
    /// The stream's own storage.
    const std::string& GetBuffer() const;
    std::string ToArray() const;
    ByteStream& MemoryStream() const;

    uint8_t ReadByte();
    bool ReadBoolean();
    int16_t ReadShort();
    uint16_t ReadUShort();
    int32_t ReadInt();
    uint32_t ReadUInt();
    float ReadFloat();
    int64_t ReadLong();
    double ReadDouble();
    /// Up to `length` bytes, into `bytes` from `offset` on. Throws when there is no room for them all.
    void ReadBytesEx(std::string& bytes, uint32_t offset, uint32_t length);
    /// The same into `length` zeros, which leaves room only when `offset` is 0.
    std::string ReadBytes(uint32_t offset, uint32_t length);
    /// Into the target from `offset` on, leaving its position alone. A length of 0 means all that is available.
    void ReadBytesByByteArray(ByteArray& target, uint32_t offset, uint32_t length);
    /// These two throw unless that many bytes are there, and are UTF-8. The second reads a 16-bit length first.
    std::string ReadUTFBytes(uint32_t length);
    std::string ReadUTF();

    void WriteByte(uint8_t value);
    void WriteBoolean(bool value);
    void WriteShort(int16_t value);
    void WriteUShort(uint16_t value);
    void WriteInt(int32_t value);
    void WriteUInt(uint32_t value);
    void WriteFloat(float value);
    void WriteLong(int64_t value);
    void WriteDouble(double value);
    /// These two stop at the end of their source.
    void WriteBytes(const std::string& bytes, int offset, int length);
    void WriteBytesByByteArray(const ByteArray& source, int offset, int length);
    /// Throws, and writes nothing, for more than 65,535 bytes.
    void WriteUTF(const std::string& text);

    std::string endian = LITTLE_ENDIAN;

private:
    template <class Number>
    Number ReadNumber();
    template <class Number>
    void WriteNumber(Number value);

    static constexpr uint8_t BooleanFalse = 2;
    static constexpr uint8_t BooleanTrue = 3;

    std::shared_ptr<ByteStream> _memoryStream = std::make_shared<ByteStream>();
};
