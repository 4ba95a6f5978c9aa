#include "net/bytes/data_convert.h"

#include <fmt/core.h>

#include "core/logging/debugger.h"
#include "core/text/encodings.h"
#include "core/text/string_helper.h"
#include "net/bytes/byte_order.h"
#include "net/protocol/md5_help.h"
#include "net/protocol/record_layout.h"
#include "runtime/base/strings.h"
#include "script/override.h"

using runtime::ClassInfo;
using runtime::Value;

namespace {

size_t NotNegative(int number) {
    if (number < 0) throw std::out_of_range(fmt::format("{} is no length or offset", number));
    return number;
}

/// A length to allocate may come from the wire, where four bytes could ask for gigabytes.
size_t Affordable(int length) {
    constexpr int most = 256 << 20;
    if (length > most) throw std::length_error(fmt::format("{} bytes are too many", length));
    return NotNegative(length);
}

}  // namespace

NativeBlock::NativeBlock(std::string content) : bytes(std::move(content)) { OVERRIDABLE_NEW(NativeBlock, bytes); }

DataConvert::DataConvert() { OVERRIDABLE_NEW(DataConvert); }

// Records.

int DataConvert::GetStructSize(const ClassInfo& type) {
    OVERRIDABLE_STATIC(GetStructSize, type);
    return static_cast<int>(RecordLayout::Of(type).size);
}

bool DataConvert::CheckStructSize(const ClassInfo& type, int nSize, const std::string& sTag) {
    OVERRIDABLE_STATIC(CheckStructSize, type, nSize, sTag);
    const int size = GetStructSize(type);
    if (size != nSize)
        Debugger::Log(fmt::format("CheckStructSize,Tag:{},StructSize:{},Datasize:{}", sTag, size, nSize));
    return size == nSize;
}

std::string DataConvert::StructToBytes(const Value& record) {
    OVERRIDABLE_STATIC(StructToBytes, record);
    if (record.IsNull()) return "";
    try {
        const ClassInfo* type = record.object() ? ClassInfo::Of(*record.object()) : nullptr;
        if (!type) throw std::invalid_argument(record.KindName() + " is no record of the protocol");
        return RecordLayout::Of(*type).write(*record.object());
    } catch (const std::exception& error) {
        Debugger::Log(fmt::format("error in StructToBytes:{}", error.what()));
        throw;
    }
}

Value DataConvert::BytesToStruct(const std::string& bytes, const ClassInfo& type, bool bTip) {
    OVERRIDABLE_STATIC(BytesToStruct, bytes, type, bTip);
    const RecordLayout& layout = RecordLayout::Of(type);
    if (bTip && bytes.size() != layout.size) {
        Debugger::Log(
            fmt::format("BytesToStruct:{},datasize,structSize:{},{}", type.ShortName(), bytes.size(), layout.size));
    }
    return layout.read(bytes);
}

// Texts.

std::string DataConvert::StringToByte(const std::string& text) {
    OVERRIDABLE_STATIC(StringToByte, text);
    return encodings::ToGbk(text);
}

std::string DataConvert::ByteToString(const std::string& bytes, bool bClearZero) {
    OVERRIDABLE_STATIC(ByteToString, bytes, bClearZero);
    return encodings::FromGbk(bClearZero ? ClearByteArray(bytes) : bytes);
}

std::string DataConvert::StringToUtf8Byte(const std::string& text) {
    OVERRIDABLE_STATIC(StringToUtf8Byte, text);
    return UTF8String(text);
}

std::string DataConvert::UTF8ByteToString(const std::string& bytes, bool bClearZero) {
    OVERRIDABLE_STATIC(UTF8ByteToString, bytes, bClearZero);
    return UTF8String(bClearZero ? ClearByteArray(bytes) : bytes);
}

std::string DataConvert::UTF8String(const std::string& text) {
    OVERRIDABLE_STATIC(UTF8String, text);
    return runtime::ToUtf8(runtime::ToCodePoints(text));
}

std::string DataConvert::FilterColorMsg(const std::string& text) {
    OVERRIDABLE_STATIC(FilterColorMsg, text);
    return ConvertColourSpans(text);
}

std::string DataConvert::GetMD5Code1(const std::string& text) {
    OVERRIDABLE_STATIC(GetMD5Code1, text);
    return MD5Help::GetMD5Code1(text);
}

std::string DataConvert::GetMD5Code2(const std::string& text) {
    OVERRIDABLE_STATIC(GetMD5Code2, text);
    return MD5Help::GetMD5Code2(text);
}

std::string DataConvert::GetIPforUint(uint32_t address) {
    OVERRIDABLE_STATIC(GetIPforUint, address);
    return fmt::format("{}.{}.{}.{}", address & 0xFF, address >> 8 & 0xFF, address >> 16 & 0xFF, address >> 24);
}

// Bytes.

std::string DataConvert::GetFixLengByteGroup(std::string bytes, int fixLength) {
    OVERRIDABLE_STATIC(GetFixLengByteGroup, bytes, fixLength);
    bytes.resize(Affordable(fixLength));
    return bytes;
}

std::string DataConvert::GetMaxLengByteGroup(const std::string& bytes, int maxLength) {
    OVERRIDABLE_STATIC(GetMaxLengByteGroup, bytes, maxLength);
    return bytes.substr(0, NotNegative(maxLength));
}

std::string DataConvert::CombineByteGroup(const std::string& a, const std::string& b) {
    OVERRIDABLE_STATIC(CombineByteGroup, a, b);
    return a + b;
}

std::string DataConvert::CutOutByteArray(const std::string& bytes, int nStartIndex, int nLength) {
    OVERRIDABLE_STATIC(CutOutByteArray, bytes, nStartIndex, nLength);
    try {
        const size_t length = Affordable(nLength);
        const bool isInside = nStartIndex >= 0 && nStartIndex + length <= bytes.size();
        return isInside ? bytes.substr(nStartIndex, length) : std::string(length, '\0');
    } catch (const std::exception& error) {
        Debugger::LogError(fmt::format("Error in CutOutByteArray:{}", error.what()));
        return "";
    }
}

int DataConvert::GetBytesLength(const std::string& bytes) {
    OVERRIDABLE_STATIC(GetBytesLength, bytes);
    return static_cast<int>(bytes.size());
}

int DataConvert::BytesToInt(const std::string& bytes, int offset) {
    OVERRIDABLE_STATIC(BytesToInt, bytes, offset);
    char word[sizeof(int32_t)] = {};
    bytes.copy(word, sizeof word, std::min(NotNegative(offset), bytes.size()));
    return LoadNumber<int32_t>(word);
}

bool DataConvert::ByteToBool(uint8_t value) {
    OVERRIDABLE_STATIC(ByteToBool, value);
    return value != 0;
}

bool DataConvert::IsNumYuNum(int ff, int num) {
    OVERRIDABLE_STATIC(IsNumYuNum, ff, num);
    return (ff & num) != 0;
}

std::string DataConvert::ClearByteArray(const std::string& bytes) {
    OVERRIDABLE_STATIC(ClearByteArray, bytes);
    return bytes.substr(0, bytes.find('\0'));
}

std::shared_ptr<NativeBlock> DataConvert::mallocIntptrByStr(const std::string& text) {
    OVERRIDABLE_STATIC(mallocIntptrByStr, text);
    return std::make_shared<NativeBlock>(encodings::ToAscii(text) + '\0');
}

std::shared_ptr<NativeBlock> DataConvert::mallocIntptrBySize(int size) {
    OVERRIDABLE_STATIC(mallocIntptrBySize, size);
    return std::make_shared<NativeBlock>(std::string(Affordable(size) + 1, '\0'));
}
