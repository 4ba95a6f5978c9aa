#pragma once

#include <vector>

#include "runtime/base/object.h"

namespace runtime {

/// The enabled components of one class, in the order of enabling. Its `OnEnable` and `OnDisable` keep the list.
template <class T>
class EnabledList {
public:
    void Add(T& component) {
        Remove(component);
        members_.emplace_back(&component);
    }
    void Remove(T& component) {
        std::erase_if(members_, [&](const Ref<T>& member) { return !member || member == &component; });
    }

    std::vector<T*> Snapshot() const {
        std::vector<T*> enabled;
        Snapshot(enabled);
        return enabled;
    }
    /// The same into a buffer that the caller keeps, so that a per-frame walk allocates nothing.
    void Snapshot(std::vector<T*>& enabled) const {
        enabled.clear();
        for (T* member : members_) {
            if (member && member->isActiveAndEnabled()) enabled.push_back(member);
        }
    }

private:
    std::vector<Ref<T>> members_;
};

}  // namespace runtime
