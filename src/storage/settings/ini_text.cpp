#include "storage/settings/ini_text.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "runtime/base/strings.h"
#include "script/override.h"

namespace ini {
namespace {

using runtime::Trim;
using runtime::files::Sink;

struct Line {
    enum Kind { Comment, Header, Key };

    Kind kind;
    std::string_view text;
    /// Of the section or the key.
    std::string_view name = {};
    std::string_view value = {};
};

/// Takes the first line off the text.
Line NextLine(std::string_view& rest) {
    const size_t end = std::ranges::find_if(rest, [](char c) { return c == '\r' || c == '\n'; }) - rest.begin();
    const std::string_view text = Trim(rest.substr(0, end));
    rest.remove_prefix(end);
    if (rest.starts_with('\r')) rest.remove_prefix(1);
    if (rest.starts_with('\n')) rest.remove_prefix(1);

    if (text.size() >= 3 && text.front() == '[' && text.back() == ']')
        return {Line::Header, text, text.substr(1, text.size() - 2)};
    const size_t sign = text.find('=');
    if (sign == 0 || sign == std::string_view::npos) return {Line::Comment, text};
    return {Line::Key, text, Trim(text.substr(0, sign)), Trim(text.substr(sign + 1))};
}

Line LineAt(std::string_view text, size_t position) {
    text.remove_prefix(position);
    return NextLine(text);
}

class Rewriter {
public:
    Rewriter(const Sections& sections, const Changes& changes, const Sink& sink)
        : sections_(sections), changes_(changes), sink_(sink) {}

    void Take(const Line& line) {
        if (line.kind == Line::Header) BeginSection(line.name);
        if (line.kind == Line::Key && keys_) {
            const std::string* value = changed_ ? changed_->Find(line.name) : nullptr;
            if (value && pending_ && writtenInPlace_.insert(value).second) return WriteKey(line.name, *value);
            deleted_ = !value && !keys_->Find(line.name);
        }
        if (line.kind == Line::Comment || !deleted_) WriteLine(line.text);
    }

    void Finish() {
        EndSection();
        changes_.ForEach([this](const std::string& section, const Changed& changed) {
            if (changed.empty() || begun_.contains(&changed)) return;
            WriteLine("\n[" + section + "]");
            WriteNewKeys(changed);
        });
        sink_(piece_);
    }

private:
    static constexpr size_t pieceSize = 64 * 1024;

    void BeginSection(std::string_view name) {
        EndSection();
        keys_ = sections_.Find(name);
        changed_ = changes_.Find(name);
        pending_ = changed_ && begun_.insert(changed_).second;
        deleted_ = !keys_;
    }

    /// New keys follow the section's last line directly, and a blank line follows them.
    void EndSection() {
        if (pending_ && writtenInPlace_.size() < changed_->size()) {
            piece_.resize(piece_.find_last_not_of('\n') + 1);
            WriteLine("");
            WriteNewKeys(*changed_);
            WriteLine("");
        }
        writtenInPlace_ = std::unordered_set<const std::string*>();
    }

    void WriteNewKeys(const Changed& changed) {
        changed.ForEach([this](const std::string& key, const std::string& value) {
            if (!writtenInPlace_.contains(&value)) WriteKey(key, value);
        });
    }

    void WriteKey(std::string_view key, const std::string& value) {
        piece_.append(key) += '=';
        WriteLine(value);
    }

    void WriteLine(std::string_view text) {
        piece_ += text;
        // A piece never ends in a line end, since `EndSection` may take those back.
        if (piece_.size() >= pieceSize && !text.empty()) {
            sink_(piece_);
            piece_.clear();
        }
        piece_ += '\n';
    }

    const Sections& sections_;
    const Changes& changes_;
    const Sink& sink_;
    std::string piece_;
    /// The changes of the sections whose header has come.
    std::unordered_set<const Changed*> begun_;

    // Of the current section. Its changes are pending under its first header only.
    const KeyLines* keys_ = nullptr;
    const Changed* changed_ = nullptr;
    std::unordered_set<const std::string*> writtenInPlace_;
    bool pending_ = false;
    bool deleted_ = false;
};

}  // namespace

KeyLines::KeyLines() { OVERRIDABLE_NEW(KeyLines); }

KeyLines::KeyLines(SharedText text, std::span<const uint32_t> positions)
    : text_(std::move(text)), slots_(2 * positions.size() + 1, vacant) {
    OVERRIDABLE_NEW(KeyLines, *text_, positions);
    for (const uint32_t position : positions) {
        uint32_t& slot = slots_[Locate(LineAt(*text_, position).name)];
        if (slot == vacant) slot = position;
    }
}

std::optional<std::string_view> KeyLines::Find(std::string_view key) const {
    OVERRIDABLE(Find, key);
    const uint32_t position = slots_[Locate(key)];
    if (position == vacant) return std::nullopt;
    return LineAt(*text_, position).value;
}

void KeyLines::Erase(std::string_view key) {
    OVERRIDABLE(Erase, key);
    if (uint32_t& slot = slots_[Locate(key)]; slot != vacant) slot = erased;
}

size_t KeyLines::Locate(std::string_view key) const {
    OVERRIDABLE(Locate, key);
    for (size_t at = std::hash<std::string_view>()(key) % slots_.size();; at = (at + 1) % slots_.size()) {
        if (slots_[at] == vacant || (slots_[at] != erased && LineAt(*text_, slots_[at]).name == key)) return at;
    }
}

Sections Parse(const SharedText& text) {
    if (text->size() > INT32_MAX) throw std::length_error("the INI text is too long");
    Sections sections;
    KeyLines* current = nullptr;
    std::vector<uint32_t> positions;
    const auto endSection = [&] {
        if (current) *current = KeyLines(text, positions);
        positions.clear();
    };
    for (std::string_view rest = *text; !rest.empty();) {
        const auto position = static_cast<uint32_t>(text->size() - rest.size());
        const Line line = NextLine(rest);
        if (line.kind == Line::Key) positions.push_back(position);
        if (line.kind != Line::Header) continue;
        endSection();
        const auto [section, isNew] = sections.Add(line.name);
        current = isNew ? section : nullptr;
    }
    endSection();
    return sections;
}

std::optional<std::string_view> Find(const Sections& sections, const Changes& changes, std::string_view section,
                                     std::string_view key) {
    const Changed* changed = changes.Find(section);
    if (const std::string* written = changed ? changed->Find(key) : nullptr) return *written;
    const KeyLines* keys = sections.Find(section);
    return keys ? keys->Find(key) : std::nullopt;
}

void Rewrite(std::string_view text, const Sections& sections, const Changes& changes, const Sink& sink) {
    Rewriter rewriter(sections, changes, sink);
    while (!text.empty()) rewriter.Take(NextLine(text));
    rewriter.Finish();
}

}  // namespace ini
