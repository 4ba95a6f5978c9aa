#pragma once

#include <string>
#include <string_view>

/// The standard alphabet, with "=" padding and no line breaks.
std::string ToBase64(std::string_view bytes);
/// White space is passed over. Throws `std::invalid_argument` for anything else that is not Base64.
std::string FromBase64(std::string_view text);
