#pragma once

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

// Numbers in memory are little-endian, like those of the records and the second framing.
static_assert(std::endian::native == std::endian::little);

/// The number at a place that need not be aligned. The caller has checked that its bytes are there.
template <class Number>
Number LoadNumber(const char* bytes, bool swapped = false) {
    char ordered[sizeof(Number)];
    std::memcpy(ordered, bytes, sizeof ordered);
    if (swapped) std::ranges::reverse(ordered);
    return std::bit_cast<Number>(ordered);
}

template <class Number>
void StoreNumber(char* bytes, Number number) {
    std::memcpy(bytes, &number, sizeof number);
}

template <class Number>
std::string BytesOfNumber(Number number, bool swapped = false) {
    std::string bytes(reinterpret_cast<const char*>(&number), sizeof number);
    if (swapped) std::ranges::reverse(bytes);
    return bytes;
}
