#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/base/class_info.h"

/// Memory that the scripts only pass around. It lasts as long as somebody holds it.
struct NativeBlock final : runtime::Object {
    explicit NativeBlock(std::string content);
    std::string bytes;
};

/// Records to bytes and back, texts to and from GBK and UTF-8, and the cutting and joining of bytes. Any thread may
/// use it. A record type is one of those in global_def.h. A negative length or offset throws, unless stated otherwise,
/// and so does asking for more than 256 MiB.
class DataConvert final : public runtime::Object {
public:
    DataConvert();

    static int GetStructSize(const runtime::ClassInfo& type);
    /// A difference is logged under the tag.
    static bool CheckStructSize(const runtime::ClassInfo& type, int nSize, const std::string& sTag);
    /// Empty for null. A failure is logged and thrown on.
    static std::string StructToBytes(const runtime::Value& record);
    /// Missing bytes read as zeros. With `bTip`, a length other than the record's is logged.
    static runtime::Value BytesToStruct(const std::string& bytes, const runtime::ClassInfo& type, bool bTip);

    /// These two speak GBK. With `bClearZero`, the text ends at the first zero byte.
    static std::string StringToByte(const std::string& text);
    static std::string ByteToString(const std::string& bytes, bool bClearZero);
    /// In these three, what is not UTF-8 becomes the replacement mark.
    static std::string StringToUtf8Byte(const std::string& text);
    static std::string UTF8ByteToString(const std::string& bytes, bool bClearZero);
    static std::string UTF8String(const std::string& text);
    /// Turns spans with "color:(r,g,b)" into colour tags and takes other spans' tags away. It stops at a malformed one.
    static std::string FilterColorMsg(const std::string& text);
    /// See `MD5Help`.
    static std::string GetMD5Code1(const std::string& text);
    static std::string GetMD5Code2(const std::string& text);
    /// The lowest byte comes first.
    static std::string GetIPforUint(uint32_t address);

    /// Cut, or filled up with zeros.
    static std::string GetFixLengByteGroup(std::string bytes, int fixLength);
    static std::string GetMaxLengByteGroup(const std::string& bytes, int maxLength);
    static std::string CombineByteGroup(const std::string& a, const std::string& b);
    /// All zeros unless the whole range is inside. A length out of range is logged and gives nothing.
    static std::string CutOutByteArray(const std::string& bytes, int nStartIndex, int nLength);
    static int GetBytesLength(const std::string& bytes);
    /// Little-endian; bytes beyond the end count as zero.
    static int BytesToInt(const std::string& bytes, int offset);
    static bool ByteToBool(uint8_t value);
    /// Whether the two share a bit.
    static bool IsNumYuNum(int ff, int num);

    /// Both end with one more zero byte.
    static std::shared_ptr<NativeBlock> mallocIntptrByStr(const std::string& text);
    static std::shared_ptr<NativeBlock> mallocIntptrBySize(int size);

    template <class T>
    static int GetArrayLength(const std::vector<T>& array) {
        return static_cast<int>(array.size());
    }

    /// `iFirst` rows of `iSecond` items; nothing unless that is exactly the array's length.
    template <class T>
    static std::vector<std::vector<T>> OneToTwoArray(const std::vector<T>& array, int iFirst, int iSecond) {
        if (iFirst < 0 || int64_t{iFirst} * iSecond != std::ssize(array)) return {};
        return iSecond == 0 ? std::vector<std::vector<T>>(iFirst) : OneToArrayList(array, iSecond);
    }

    /// The last piece is filled up with default values.
    template <class T>
    static std::vector<std::vector<T>> OneToArrayList(const std::vector<T>& array, int nSplitPer) {
        std::vector<std::vector<T>> pieces;
        for (size_t start = 0; nSplitPer > 0 && start < array.size(); start += nSplitPer) {
            const size_t count = std::min<size_t>(nSplitPer, array.size() - start);
            std::copy_n(array.begin() + start, count, pieces.emplace_back(nSplitPer).begin());
        }
        return pieces;
    }

private:
    static std::string ClearByteArray(const std::string& bytes);
};
