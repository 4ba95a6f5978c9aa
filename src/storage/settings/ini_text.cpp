#include "storage/settings/ini_text.h"

#include <algorithm>

#include "runtime/base/strings.h"

namespace ini {
namespace {

using runtime::Trim;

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

class Rewriter {
public:
    Rewriter(const Sections& view, Sections changes, size_t expectedSize) : view_(view), changes_(std::move(changes)) {
        text_.reserve(expectedSize);
    }

    void Take(const Line& line) {
        if (line.kind == Line::Header) BeginSection(line.name);
        if (line.kind == Line::Key) {
            if (pending_ && pending_->Find(line.name)) return WritePending(line.name);
            if (keys_) deleted_ = !keys_->Find(line.name);
        }
        if (line.kind == Line::Comment || !deleted_) text_.append(line.text) += '\n';
    }

    std::string Finish() {
        EndSection();
        for (const std::string& section : changes_.names()) {
            pending_ = changes_.Find(section);
            if (pending_->empty()) continue;
            text_ += "\n[" + section + "]\n";
            WriteAllPending();
        }
        return std::move(text_);
    }

private:
    void BeginSection(std::string_view name) {
        EndSection();
        pending_ = changes_.Find(name);
        keys_ = view_.Find(name);
        deleted_ = !keys_;
    }

    /// New keys follow the section's last line directly, and a blank line follows them.
    void EndSection() {
        if (!pending_ || pending_->empty()) return;
        text_.resize(text_.find_last_not_of('\n') + 1);
        text_ += '\n';
        WriteAllPending();
        text_ += '\n';
    }

    void WriteAllPending() {
        for (const std::string& key : pending_->names()) WritePending(key);
    }

    void WritePending(std::string_view key) {
        text_.append(key).append("=").append(*pending_->Find(key)) += '\n';
        pending_->Erase(key);
    }

    const Sections& view_;
    Sections changes_;
    std::string text_;
    /// These two are of the current section, and null when it has none.
    Keys* pending_ = nullptr;
    const Keys* keys_ = nullptr;
    bool deleted_ = false;
};

}  // namespace

Sections Parse(std::string_view text) {
    Sections sections;
    Keys* current = nullptr;
    while (!text.empty()) {
        const Line line = NextLine(text);
        if (line.kind == Line::Key && current && !current->Find(line.name)) (*current)[line.name] = line.value;
        if (line.kind != Line::Header) continue;
        const auto [section, isNew] = sections.Add(line.name);
        current = isNew ? section : nullptr;
    }
    return sections;
}

std::string Rewrite(std::string_view text, const Sections& view, Sections changes) {
    Rewriter rewriter(view, std::move(changes), text.size() + text.size() / 4);
    while (!text.empty()) rewriter.Take(NextLine(text));
    return rewriter.Finish();
}

}  // namespace ini
