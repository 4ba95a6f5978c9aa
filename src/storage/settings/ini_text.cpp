#include "storage/settings/ini_text.h"

#include "runtime/base/strings.h"

namespace ini {
namespace {

using runtime::Trim;

struct Line {
    enum Kind { Comment, Header, Key };

    Kind kind;
    std::string_view text;
    /// Of the section or the key.
    std::string name = {};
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
        return {Line::Header, text, std::string(text.substr(1, text.size() - 2))};
    const size_t sign = text.find('=');
    if (sign == 0 || sign == std::string_view::npos) return {Line::Comment, text};
    return {Line::Key, text, std::string(Trim(text.substr(0, sign))), Trim(text.substr(sign + 1))};
}

class Rewriter {
public:
    Rewriter(const Sections& view, Changes changes) : view_(view), changes_(std::move(changes)) {}

    void Take(const Line& line) {
        if (line.kind == Line::Header) BeginSection(line.name);
        if (line.kind == Line::Key) {
            if (pending_ && pending_->Find(line.name)) return WritePending(line.name);
            if (keys_) deleted_ = !keys_->contains(line.name);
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
    void BeginSection(const std::string& name) {
        EndSection();
        pending_ = changes_.Find(name);
        const auto found = view_.find(name);
        deleted_ = found == view_.end();
        keys_ = deleted_ ? nullptr : &found->second;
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

    void WritePending(const std::string& key) {
        text_.append(key).append("=").append(*pending_->Find(key)) += '\n';
        pending_->Erase(key);
    }

    const Sections& view_;
    Changes changes_;
    std::string text_;
    /// These two are of the current section, and null when it has none.
    OrderedMap<std::string>* pending_ = nullptr;
    const Keys* keys_ = nullptr;
    bool deleted_ = false;
};

}  // namespace

Sections Parse(std::string_view text) {
    Sections sections;
    Keys* current = nullptr;
    while (!text.empty()) {
        Line line = NextLine(text);
        if (line.kind == Line::Key && current) current->try_emplace(std::move(line.name), line.value);
        if (line.kind != Line::Header) continue;
        const auto [section, isNew] = sections.try_emplace(std::move(line.name));
        current = isNew ? &section->second : nullptr;
    }
    return sections;
}

std::string Rewrite(std::string_view text, const Sections& view, Changes changes) {
    Rewriter rewriter(view, std::move(changes));
    while (!text.empty()) rewriter.Take(NextLine(text));
    return rewriter.Finish();
}

}  // namespace ini
