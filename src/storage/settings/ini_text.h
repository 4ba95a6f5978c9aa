#pragma once

#include <string>
#include <string_view>

#include "core/containers/ordered_map.h"

/// The INI dialect of the stored settings, as docs/formats.md describes it.
namespace ini {

using Keys = OrderedMap<std::string>;
using Sections = OrderedMap<Keys>;

Sections Parse(std::string_view text);
/// The text with the changes (the values written since it was read) made in place, and without what `view` no
/// longer holds.
std::string Rewrite(std::string_view text, const Sections& view, Sections changes);

}  // namespace ini
