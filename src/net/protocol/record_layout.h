#pragma once

#include <string>
#include <string_view>

#include "runtime/base/class_info.h"

/// How one of the protocol's records lies in its byte image: numbers little-endian, each field at a multiple of its
/// alignment, and zeros in the gaps. A record is named by its class and travels as a `Value`.
struct RecordLayout {
    using Writer = std::string (*)(runtime::Object& record);
    using Reader = runtime::Value (*)(std::string_view image);

    RecordLayout(const runtime::ClassInfo* type, size_t size, Writer write, Reader read);

    /// Throws for a class that is no record of the protocol.
    static const RecordLayout& Of(const runtime::ClassInfo& type);

    const runtime::ClassInfo* type;
    size_t size;
    /// Takes an object of that class. Throws when one of its arrays is too short.
    Writer write;
    /// Missing bytes read as zeros, and further ones are ignored.
    Reader read;
};
