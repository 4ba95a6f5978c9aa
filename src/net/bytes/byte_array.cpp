#include "net/bytes/byte_array.h"

#include "net/bytes/byte_order.h"
#include "runtime/base/strings.h"
#include "script/override.h"

ByteStream::ByteStream() { OVERRIDABLE_NEW(ByteStream); }

std::string ByteStream::Read(size_t count) {
    OVERRIDABLE(Read, count);
    std::string bytes = data.substr(std::min(position, data.size()), count);
    position += bytes.size();
    return bytes;
}

void ByteStream::Write(std::string_view bytes) {
    OVERRIDABLE(Write, bytes);
    if (position > data.size()) data.resize(position);
    data.replace(position, bytes.size(), bytes);
    position += bytes.size();
}

ByteArray::ByteArray() { OVERRIDABLE_NEW(ByteArray); }

ByteArray::ByteArray(std::string bytes) {
    OVERRIDABLE_NEW(ByteArray, bytes);
    _memoryStream->data = std::move(bytes);
}

void ByteArray::dispose() {
    OVERRIDABLE(dispose);
    _memoryStream = nullptr;
}

uint32_t ByteArray::Length() const {
    OVERRIDABLE(Length);
    return static_cast<uint32_t>(MemoryStream().data.size());
}

uint32_t ByteArray::Position() const {
    OVERRIDABLE(Position);
    return static_cast<uint32_t>(MemoryStream().position);
}

void ByteArray::SetPosition(uint32_t position) {
    OVERRIDABLE(SetPosition, position);
    MemoryStream().position = position;
}

uint32_t ByteArray::BytesAvailable() const {
    OVERRIDABLE(BytesAvailable);
    return Length() - std::min(Position(), Length());
}

const std::string& ByteArray::GetBuffer() const {
    OVERRIDABLE(GetBuffer);
    return MemoryStream().data;
}

std::string ByteArray::ToArray() const {
    OVERRIDABLE(ToArray);
    return MemoryStream().data;
}

ByteStream& ByteArray::MemoryStream() const {
    OVERRIDABLE(MemoryStream);
    if (!_memoryStream) throw std::logic_error("the buffer has been disposed of");
    return *_memoryStream;
}

// Reading.

template <class Number>
Number ByteArray::ReadNumber() {
    std::string bytes = MemoryStream().Read(sizeof(Number));
    bytes.resize(sizeof(Number), '\xFF');
    return LoadNumber<Number>(bytes.data(), endian == BIG_ENDIAN);
}

uint8_t ByteArray::ReadByte() {
    OVERRIDABLE(ReadByte);
    return ReadNumber<uint8_t>();
}

bool ByteArray::ReadBoolean() {
    OVERRIDABLE(ReadBoolean);
    return ReadByte() == BooleanTrue;
}

int16_t ByteArray::ReadShort() {
    OVERRIDABLE(ReadShort);
    return ReadNumber<int16_t>();
}

uint16_t ByteArray::ReadUShort() {
    OVERRIDABLE(ReadUShort);
    return ReadNumber<uint16_t>();
}

int32_t ByteArray::ReadInt() {
    OVERRIDABLE(ReadInt);
    return ReadNumber<int32_t>();
}

uint32_t ByteArray::ReadUInt() {
    OVERRIDABLE(ReadUInt);
    return ReadNumber<uint32_t>();
}

float ByteArray::ReadFloat() {
    OVERRIDABLE(ReadFloat);
    return ReadNumber<float>();
}

int64_t ByteArray::ReadLong() {
    OVERRIDABLE(ReadLong);
    return ReadNumber<int64_t>();
}

double ByteArray::ReadDouble() {
    OVERRIDABLE(ReadDouble);
    return ReadNumber<double>();
}

void ByteArray::ReadBytesEx(std::string& bytes, uint32_t offset, uint32_t length) {
    OVERRIDABLE(ReadBytesEx, std::ref(bytes), offset, length);
    if (size_t{offset} + length > bytes.size()) throw std::out_of_range("there is no room for the bytes");
    std::ranges::copy(MemoryStream().Read(length), bytes.begin() + offset);
}

std::string ByteArray::ReadBytes(uint32_t offset, uint32_t length) {
    OVERRIDABLE(ReadBytes, offset, length);
    std::string bytes(length, '\0');
    ReadBytesEx(bytes, offset, length);
    return bytes;
}

void ByteArray::ReadBytesByByteArray(ByteArray& target, uint32_t offset, uint32_t length) {
    OVERRIDABLE(ReadBytesByByteArray, target, offset, length);
    const uint32_t count = length == 0 ? BytesAvailable() : length;
    std::string bytes = MemoryStream().Read(count);
    bytes.resize(count, '\xFF');
    const uint32_t position = target.Position();
    target.SetPosition(offset);
    target.MemoryStream().Write(bytes);
    target.SetPosition(position);
}

std::string ByteArray::ReadUTFBytes(uint32_t length) {
    OVERRIDABLE(ReadUTFBytes, length);
    if (length > BytesAvailable()) throw std::out_of_range("the text is cut short");
    std::string text = MemoryStream().Read(length);
    if (runtime::ToUtf8(runtime::ToCodePoints(text)) != text) throw std::runtime_error("the text is not UTF-8");
    return text;
}

std::string ByteArray::ReadUTF() {
    OVERRIDABLE(ReadUTF);
    return ReadUTFBytes(ReadUShort());
}

// Writing.

template <class Number>
void ByteArray::WriteNumber(Number value) {
    MemoryStream().Write(BytesOfNumber(value, endian == BIG_ENDIAN));
}

void ByteArray::WriteByte(uint8_t value) {
    OVERRIDABLE(WriteByte, value);
    WriteNumber(value);
}

void ByteArray::WriteBoolean(bool value) {
    OVERRIDABLE(WriteBoolean, value);
    WriteByte(value ? BooleanTrue : BooleanFalse);
}

void ByteArray::WriteShort(int16_t value) {
    OVERRIDABLE(WriteShort, value);
    WriteNumber(value);
}

void ByteArray::WriteUShort(uint16_t value) {
    OVERRIDABLE(WriteUShort, value);
    WriteNumber(value);
}

void ByteArray::WriteInt(int32_t value) {
    OVERRIDABLE(WriteInt, value);
    WriteNumber(value);
}

void ByteArray::WriteUInt(uint32_t value) {
    OVERRIDABLE(WriteUInt, value);
    WriteNumber(value);
}

void ByteArray::WriteFloat(float value) {
    OVERRIDABLE(WriteFloat, value);
    WriteNumber(value);
}

void ByteArray::WriteLong(int64_t value) {
    OVERRIDABLE(WriteLong, value);
    WriteNumber(value);
}

void ByteArray::WriteDouble(double value) {
    OVERRIDABLE(WriteDouble, value);
    WriteNumber(value);
}

void ByteArray::WriteBytes(const std::string& bytes, int offset, int length) {
    OVERRIDABLE(WriteBytes, bytes, offset, length);
    if (offset < 0) throw std::out_of_range("the offset is negative");
    if (length > 0 && offset < std::ssize(bytes)) MemoryStream().Write(bytes.substr(offset, length));
}

void ByteArray::WriteBytesByByteArray(const ByteArray& source, int offset, int length) {
    OVERRIDABLE(WriteBytesByByteArray, source, offset, length);
    WriteBytes(source.ToArray(), offset, length);
}

void ByteArray::WriteUTF(const std::string& text) {
    OVERRIDABLE(WriteUTF, text);
    if (text.size() > UINT16_MAX) throw std::length_error("the text is longer than 65,535 bytes");
    WriteShort(static_cast<int16_t>(text.size()));
    MemoryStream().Write(text);
}
