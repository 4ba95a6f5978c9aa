#pragma once

#include <map>

#include "runtime/base/convert.h"

namespace runtime {

/// A list that C++ and scripts share: held by `std::shared_ptr`, it crosses by reference.
/// A script appends by writing one past the end, and removes an item by writing nil.
template <class T>
class List final : public Collection {
public:
    List() = default;
    explicit List(std::vector<T> initial) : items(std::move(initial)) {}

    bool IsSequence() const override { return true; }
    size_t Count() const override { return items.size(); }

    Value Get(const Value& key) const override {
        if (!Convert<int64_t>::type.Accepts(key)) return {};
        const auto position = FromValue<size_t>(key);
        return position >= 1 && position <= items.size() ? ToValue(items[position - 1]) : Value();
    }

    void Set(const Value& key, const Value& value) override {
        const auto count = static_cast<int64_t>(items.size());
        const int64_t index = detail::ReadInteger(key, 1, count + 1) - 1;
        if (value.IsNull()) {
            if (index < count) items.erase(items.begin() + index);
        } else if (index < count) {
            items[index] = FromValue<T>(value);
        } else {
            items.push_back(FromValue<T>(value));
        }
    }

    std::vector<T> items;
};

/// A dictionary that C++ and scripts share: held by `std::shared_ptr`, it crosses by reference.
template <class Key, class T>
class Dictionary final : public Collection {
public:
    Dictionary() = default;
    explicit Dictionary(std::map<Key, T> initial) : entries(std::move(initial)) {}

    bool IsSequence() const override { return false; }
    size_t Count() const override { return entries.size(); }

    Value Get(const Value& key) const override {
        if (!Convert<Key>::type.Accepts(key)) return {};
        const auto found = entries.find(FromValue<Key>(key));
        return found == entries.end() ? Value() : ToValue(found->second);
    }

    void Set(const Value& key, const Value& value) override {
        if (value.IsNull()) {
            entries.erase(FromValue<Key>(key));
        } else {
            entries.insert_or_assign(FromValue<Key>(key), FromValue<T>(value));
        }
    }

    std::vector<Entry> Entries() const override {
        std::vector<Entry> snapshot;
        for (const auto& [key, value] : entries) snapshot.emplace_back(ToValue(key), ToValue(value));
        return snapshot;
    }

    std::map<Key, T> entries;
};

template <class T>
using SharedList = std::shared_ptr<List<T>>;
template <class Key, class T>
using SharedDictionary = std::shared_ptr<Dictionary<Key, T>>;

/// A plain map crosses as a copy.
template <class Key, class T>
struct Convert<std::map<Key, T>> {
    static constexpr ValueType type{ValueType::Map, true, nullptr, nullptr, &Convert<T>::type};
    static Value To(const std::map<Key, T>& map) {
        auto table = Table::Map();
        for (const auto& [key, value] : map) table->Append(ToValue(key), ToValue(value));
        return table;
    }
    static std::map<Key, T> From(const Value& value) {
        std::map<Key, T> map;
        for (const auto& [key, item] : detail::ReadEntries(type, value)) {
            map.insert_or_assign(FromValue<Key>(key), FromValue<T>(item));
        }
        return map;
    }
};

namespace detail {

/// Takes the shared collection itself, or makes one from a table. Never gives null: nil reads as an empty one.
template <class Shared, class Plain>
struct ConvertShared {
    static constexpr ValueType type = Convert<Plain>::type;
    static Value To(const std::shared_ptr<Shared>& collection) { return collection; }
    static std::shared_ptr<Shared> From(const Value& value) {
        auto* same = value.As<Shared>();
        return same ? Share(*same) : std::make_shared<Shared>(FromValue<Plain>(value));
    }
};

}  // namespace detail

template <class T>
struct Convert<SharedList<T>> : detail::ConvertShared<List<T>, std::vector<T>> {};
template <class Key, class T>
struct Convert<SharedDictionary<Key, T>> : detail::ConvertShared<Dictionary<Key, T>, std::map<Key, T>> {};

}  // namespace runtime
