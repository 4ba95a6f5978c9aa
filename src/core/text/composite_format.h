#pragma once

#include <string>

#include "runtime/base/value.h"

/// Fills the placeholders of a format text that is known at run time only: `{index[,width][:form]}`, with "{{" and
/// "}}" for braces. The forms are D (whole, with that many digits), X and x (hexadecimal) and F (that many
/// decimals). Without arguments the text stands as it is, and so does a placeholder that cannot be filled.
std::string FormatComposite(const std::string& format, const runtime::Values& arguments);
