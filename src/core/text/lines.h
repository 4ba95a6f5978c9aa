#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The lines of a text, each ended by LF or CR LF; the last one need not be.
std::vector<std::string> SplitLines(std::string_view text);
