#pragma once

#include <algorithm>
#include <vector>

/// A small dictionary that keeps its entries in order, over two parallel lists. Look-ups are linear.
template <class TKey, class TValue>
class ArrangeDictionary {
public:
    int Count() const { return static_cast<int>(m_liKeys.size()); }
    const std::vector<TKey>& Keys() const { return m_liKeys; }
    const std::vector<TValue>& Values() const { return m_liValues; }

    /// A key that is present moves to the new position. The index is clamped.
    void Insert(int nIndex, TKey key, TValue value) {
        Remove(key);
        nIndex = std::clamp(nIndex, 0, Count());
        m_liKeys.insert(m_liKeys.begin() + nIndex, std::move(key));
        m_liValues.insert(m_liValues.begin() + nIndex, std::move(value));
    }
    void Add(TKey key, TValue value) { Insert(Count(), std::move(key), std::move(value)); }
    void InsertAtFirst(TKey key, TValue value) { Insert(0, std::move(key), std::move(value)); }

    /// -1 when the key is absent.
    int IndexOf(const TKey& key) const {
        const auto found = std::ranges::find(m_liKeys, key);
        return found == m_liKeys.end() ? -1 : static_cast<int>(found - m_liKeys.begin());
    }
    bool ContainsKey(const TKey& key) const { return IndexOf(key) >= 0; }
    bool ContainsValue(const TValue& value) const { return std::ranges::find(m_liValues, value) != m_liValues.end(); }

    /// These four do nothing when there is no such entry.
    void RemoveAtIndex(int index) {
        if (index < 0 || index >= Count()) return;
        m_liKeys.erase(m_liKeys.begin() + index);
        m_liValues.erase(m_liValues.begin() + index);
    }
    void Remove(const TKey& key) { RemoveAtIndex(IndexOf(key)); }
    void RemoveAtFirst() { RemoveAtIndex(0); }
    void UpdateValue(const TKey& key, TValue newValue) {
        if (const int index = IndexOf(key); index >= 0) m_liValues[index] = std::move(newValue);
    }

    void Clear() {
        m_liKeys.clear();
        m_liValues.clear();
    }

    /// These three throw `std::out_of_range` when there is no such entry.
    const TKey& GetKey(int index) const { return m_liKeys.at(index); }
    const TValue& GetValue(int index) const { return m_liValues.at(index); }
    const TValue& operator[](const TKey& key) const { return GetValue(IndexOf(key)); }

private:
    std::vector<TKey> m_liKeys;
    std::vector<TValue> m_liValues;
};
