#pragma once

#include <cstdint>
#include <vector>

namespace QX::Framework {

/// Integer ids to small values, in one open-addressed array. An entry costs no allocation of its own, so that
/// tables of a hundred thousand ids that come and go stay as quick per entry as small ones.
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
        cell->state = State::Removed;
        cell->value = Value();
        --size_;
        ++removed_;
        return true;
    }

    void Clear() {
        cells_.clear();
        size_ = removed_ = 0;
    }

    /// Calls `visit(id, value)` for every entry, in no particular order.
    template <class Visit>
    void ForEach(Visit&& visit) {
        for (Cell& cell : cells_) {
            if (cell.state == State::Full) visit(cell.id, cell.value);
        }
    }

private:
    enum class State : uint8_t { Empty, Full, Removed };
    struct Cell {
        int id = 0;
        State state = State::Empty;
        Value value{};
    };

    Cell* FindCell(int id) {
        if (cells_.empty()) return nullptr;
        for (size_t at = Home(id);; at = Next(at)) {
            Cell& cell = cells_[at];
            if (cell.state == State::Empty) return nullptr;
            if (cell.state == State::Full && cell.id == id) return &cell;
        }
    }

    /// Puts an id that is not in the array yet.
    void Place(int id, Value value) {
        size_t at = Home(id);
        while (cells_[at].state == State::Full) at = Next(at);
        if (cells_[at].state == State::Removed) --removed_;
        cells_[at] = {id, State::Full, std::move(value)};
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
            if (cell.state == State::Full) Place(cell.id, std::move(cell.value));
        }
    }

    std::vector<Cell> cells_;
    size_t size_ = 0;
    size_t removed_ = 0;
};

}  // namespace QX::Framework
