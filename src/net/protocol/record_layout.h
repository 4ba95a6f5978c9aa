#pragma once

#include <string>
#include <string_view>

#include "runtime/base/class_info.h"

/// How one of the protocol's records lies in its byte image: numbers little-endian, each field at a multiple of its
/// alignment, and zeros in the gaps. A record is named by its class and travels as a `Value`.
struct RecordLayout {
    /// Throws for a class that is no record of the protocol.
    static const RecordLayout& Of(const runtime::ClassInfo& type);

    const runtime::ClassInfo* type;
    size_t size;
    /// Takes an object of that class. Throws when one of its arrays is too short.
    std::string (*write)(runtime::Object& record);
    /// Missing bytes read as zeros, and further ones are ignored.
    runtime::Value (*read)(std::string_view image);
};
