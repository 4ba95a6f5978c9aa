#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/containers/ordered_map.h"
#include "runtime/io/files.h"

/// The INI dialect of the stored settings, as docs/formats.md describes it.
namespace ini {

using SharedText = std::shared_ptr<const std::string>;

/// The keys of one section as they were read. It copies neither names nor values: it is a hash table of the
/// positions of their lines, so a large text costs little more memory than the text itself.
class KeyLines {
public:
    KeyLines();
    /// Of the lines that have one key, the first counts.
    KeyLines(SharedText text, std::span<const uint32_t> positions);

    std::optional<std::string_view> Find(std::string_view key) const;
    void Erase(std::string_view key);

private:
    static constexpr uint32_t vacant = UINT32_MAX, erased = UINT32_MAX - 1;

    /// The key's slot, or the vacant one that it would take.
    size_t Locate(std::string_view key) const;

    SharedText text_;
    std::vector<uint32_t> slots_ = {vacant};
};

using Sections = OrderedMap<KeyLines>;
/// The values written since the text was read: of one section by key, and of all by section.
using Changed = OrderedMap<std::string>;
using Changes = OrderedMap<Changed>;

/// Throws for a text of 2 GB or more.
Sections Parse(const SharedText& text);
/// The key's value, as written or else as read.
std::optional<std::string_view> Find(const Sections& sections, const Changes& changes, std::string_view section,
                                     std::string_view key);
/// Hands on, in pieces, the text with the changes made in place and without the sections and keys that are gone.
void Rewrite(std::string_view text, const Sections& sections, const Changes& changes, const runtime::files::Sink& sink);

}  // namespace ini
