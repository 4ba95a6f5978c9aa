#include "storage/ciphers/base64.h"

#include <stdexcept>

#include <openssl/evp.h>

namespace {

/// Runs one of the library's two coders, which write a final zero.
std::string Code(int (*coder)(unsigned char*, const unsigned char*, int), std::string_view input) {
    std::string output(input.size() / 3 * 4 + 5, '\0');
    const int size = coder(reinterpret_cast<unsigned char*>(output.data()),
                           reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size()));
    if (size < 0) throw std::invalid_argument("the text is not Base64");
    output.resize(size);
    return output;
}

}  // namespace

std::string ToBase64(std::string_view bytes) { return Code(EVP_EncodeBlock, bytes); }

std::string FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    const size_t padding = digits.size() - std::min(digits.find('='), digits.size());
    if (digits.size() % 4 != 0 || padding > 2 || !digits.ends_with(std::string(padding, '='))) {
        throw std::invalid_argument("the text is not Base64");
    }
    std::string bytes = Code(EVP_DecodeBlock, digits);
    if (bytes.size() < padding) throw std::invalid_argument("the text is not Base64");
    bytes.resize(bytes.size() - padding);
    return bytes;
}
