/*
 * Keeps finished objects for reuse, so that repeated short uses need no new allocation. A caller
 * takes an element with `Get` and hands it back with `Release`; in between the pool holds no
 * reference to it, so an element that never comes back still counts as active. `CollectionPool`
 * puts one shared `ObjectPool` per collection type behind static calls.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "runtime/base/console.h"

/// A stack of reusable objects, with no upper bound. Main thread only.
template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    /// Either may be null.
    ObjectPool(Action actionOnGet, Action actionOnRelease)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    int countAll() const { return countAll_; }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    // Derived, not tracked: three gets from a new pool and one release give 3 - 1 = 2.
    int countActive() const { return countAll() - countInactive(); }

    std::shared_ptr<T> Get() {
        // An empty stack is filled first, so that new and reused elements leave by the same path.
        if (m_Stack.empty()) {
            m_Stack.push_back(std::make_shared<T>());
            ++countAll_;
        }
        std::shared_ptr<T> element = std::move(m_Stack.back());
        m_Stack.pop_back();
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return element;
    }

    /// A second release of one element is logged and changes nothing.
    void Release(std::shared_ptr<T> element) {
        // Searched from the top, where the latest releases lie. The cost grows with the number of
        // idle elements.
        if (std::find(m_Stack.rbegin(), m_Stack.rend(), element) != m_Stack.rend()) {
            return runtime::Console::LogError(
                "Internal error. Trying to destroy object that is already released to pool.");
        }
        if (m_ActionOnRelease) m_ActionOnRelease(*element);
        m_Stack.push_back(std::move(element));
    }

private:
    std::vector<std::shared_ptr<T>> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    int countAll_ = 0;
};

/// Hands out empty collections, which keep the capacity of their last use.
template <class Collection>
class CollectionPool {
public:
    static std::shared_ptr<Collection> Get() { return s_ListPool().Get(); }
    static void Release(std::shared_ptr<Collection> toRelease) { s_ListPool().Release(std::move(toRelease)); }

private:
    static ObjectPool<Collection>& s_ListPool() {
        // Made on first use. Clearing happens on release, so an idle collection holds no elements.
        static ObjectPool<Collection> pool(nullptr, [](Collection& collection) { collection.clear(); });
        return pool;
    }
};

template <class T>
using ListPool = CollectionPool<std::vector<T>>;
template <class T>
using HashSetPool = CollectionPool<std::unordered_set<T>>;
