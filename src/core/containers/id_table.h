#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace QX::Framework {

/// Ids of 0 or more to small values, in one open-addressed array. An entry costs no allocation of its own and a
/// cell no more than the id and the value, so that tables of a hundred thousand ids that come and go stay as
/// quick per entry as small ones.
template <class Value>
class IdTable {
public:
    size_t size() const { return size_; }

    Value* Find(int id) {
        Cell* cell = FindCell(id);
        return cell ? &cell->value : nullptr;
    }
    const Value* Find(int id) const { return const_cast<IdTable*>(this)->Find(id); }
    bool contains(int id) const { return Find(id); }

    /// Adds the id, or gives it the new value.
    void Set(int id, Value value) {
        if (Value* found = Find(id)) {
            *found = std::move(value);
            return;
        }
        if ((size_ + removed_ + 1) * 4 > cells_.size() * 3) Grow();
        Place(id, std::move(value));
    }

    bool Erase(int id) {
        Cell* cell = FindCell(id);
        if (!cell) return false;
        *cell = {removed, Value()};
        --size_;
        ++removed_;
        return true;
    }

    void Clear() {
        cells_.clear();
        size_ = removed_ = 0;
    }

private:
    // Marks in place of an id: no id is negative.
    static constexpr int empty = std::numeric_limits<int>::min();
    static constexpr int removed = empty + 1;

    struct Cell {
        int id = empty;
        Value value{};
    };

    Cell* FindCell(int id) {
        if (cells_.empty() || id < 0) return nullptr;
        for (size_t at = Home(id);; at = Next(at)) {
            Cell& cell = cells_[at];
            if (cell.id == id) return &cell;
            if (cell.id == empty) return nullptr;
        }
    }

    /// Puts an id that is not in the array yet.
    void Place(int id, Value value) {
        size_t at = Home(id);
        while (cells_[at].id >= 0) at = Next(at);
        if (cells_[at].id == removed) --removed_;
        cells_[at] = {id, std::move(value)};
        ++size_;
    }

    size_t Home(int id) const {
        // Ids are mostly handed out in a row, so they fall into neighbouring cells without a mix.
        return static_cast<uint32_t>(id) & (cells_.size() - 1);
    }
    size_t Next(size_t at) const { return (at + 1) & (cells_.size() - 1); }

    /// Rebuilds the array without the removed cells, at most half full.
    void Grow() {
        std::vector<Cell> old = std::move(cells_);
        size_t capacity = 16;
        while (capacity < (size_ + 1) * 2) capacity *= 2;
        cells_.assign(capacity, Cell());
        size_ = removed_ = 0;
        for (Cell& cell : old) {
            if (cell.id >= 0) Place(cell.id, std::move(cell.value));
        }
    }

    std::vector<Cell> cells_;
    size_t size_ = 0;
    size_t removed_ = 0;
};

}  // namespace QX::Framework
