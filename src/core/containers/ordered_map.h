#pragma once

#include <bit>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

/// A map by name that remembers the order in which its names came. The entries lie in that order behind a small hash
/// index, so a large map that is used in order stays in the processor's cache. Adding a name may move the items.
template <class T>
class OrderedMap {
public:
    /// Adds the name when it is absent, and says whether it did.
    std::pair<T*, bool> Add(std::string_view name) {
        if (3 * entries_.size() >= 2 * index_.size()) Reindex();
        const uint32_t hash = HashOf(name);
        Slot& slot = index_[Locate(name, hash)];
        if (slot.number != 0) return {&entries_[slot.number - 1].item, false};
        entries_.push_back({std::string(name), hash});
        slot = {hash, static_cast<uint32_t>(entries_.size())};
        ++count_;
        return {&entries_.back().item, true};
    }
    T& operator[](std::string_view name) { return *Add(name).first; }

    /// Null when the name is absent.
    const T* Find(std::string_view name) const {
        const uint32_t number = NumberOf(name);
        return number == 0 ? nullptr : &entries_[number - 1].item;
    }
    T* Find(std::string_view name) { return const_cast<T*>(static_cast<const OrderedMap&>(*this).Find(name)); }

    /// False when the name is absent.
    bool Erase(std::string_view name) {
        const uint32_t number = NumberOf(name);
        if (number == 0) return false;
        entries_[number - 1].erased = true;
        --count_;
        return true;
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    /// Calls `visit(name, item)` in order. It must not add names.
    template <class Visit>
    void ForEach(const Visit& visit) const {
        for (const Entry& entry : entries_) {
            if (!entry.erased) visit(entry.name, entry.item);
        }
    }

private:
    struct Entry {
        std::string name;
        uint32_t hash;
        /// It keeps its slot until the next `Reindex`, so that the names behind it can still be found.
        bool erased = false;
        T item = {};
    };
    struct Slot {
        uint32_t hash = 0;
        /// Of the entry, from 1; 0 for a free slot.
        uint32_t number = 0;
    };

    static uint32_t HashOf(std::string_view name) { return static_cast<uint32_t>(std::hash<std::string_view>()(name)); }

    uint32_t NumberOf(std::string_view name) const { return empty() ? 0 : index_[Locate(name, HashOf(name))].number; }

    /// The name's slot, or the free one that it would take.
    size_t Locate(std::string_view name, uint32_t hash) const {
        for (size_t probe = hash;; ++probe) {
            const size_t at = probe & (index_.size() - 1);
            if (index_[at].number == 0) return at;
            if (index_[at].hash != hash) continue;
            if (const Entry& entry = entries_[index_[at].number - 1]; !entry.erased && entry.name == name) return at;
        }
    }

    void Reindex() {
        if (count_ < entries_.size()) std::erase_if(entries_, [](const Entry& entry) { return entry.erased; });
        index_.assign(std::bit_ceil(2 * count_ + 4), {});
        uint32_t number = 0;
        for (const Entry& entry : entries_) index_[Locate(entry.name, entry.hash)] = {entry.hash, ++number};
    }

    std::deque<Entry> entries_;
    std::vector<Slot> index_;
    size_t count_ = 0;
};
