#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The INI dialect of the stored settings, as docs/formats.md describes it.
namespace ini {

/// A map that remembers the order in which its names first came.
template <class T>
class OrderedMap {
public:
    T& operator[](const std::string& name) { return entries_.try_emplace(name, Entry{next_++, {}}).first->second.item; }
    /// Null when the name is absent.
    T* Find(const std::string& name) {
        const auto found = entries_.find(name);
        return found == entries_.end() ? nullptr : &found->second.item;
    }
    void Erase(const std::string& name) { entries_.erase(name); }
    bool empty() const { return entries_.empty(); }

    std::vector<std::string> names() const {
        std::vector<std::pair<size_t, const std::string*>> places;
        for (const auto& [name, entry] : entries_) places.emplace_back(entry.place, &name);
        std::ranges::sort(places);
        std::vector<std::string> names;
        for (const auto& [place, name] : places) names.push_back(*name);
        return names;
    }

private:
    struct Entry {
        size_t place;
        T item;
    };

    std::unordered_map<std::string, Entry> entries_;
    size_t next_ = 0;
};

using Keys = std::unordered_map<std::string, std::string>;
using Sections = std::unordered_map<std::string, Keys>;
/// The values that have been written since the text was read, by section and key.
using Changes = OrderedMap<OrderedMap<std::string>>;

Sections Parse(std::string_view text);
/// The text with the changes made in place, and without what `view` no longer holds.
std::string Rewrite(std::string_view text, const Sections& view, Changes changes);

}  // namespace ini
