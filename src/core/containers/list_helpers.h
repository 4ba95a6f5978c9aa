#pragma once

#include <algorithm>
#include <memory>
#include <vector>

/// Makes and resizes lists. A negative size counts as none.
class VectorHelper {
public:
    template <class T>
    static std::vector<T> InitializedList(int size, const T& value) {
        return std::vector<T>(std::max(size, 0), value);
    }

    /// The inner lists are empty, with room for `innerSize` elements.
    template <class T>
    static std::vector<std::vector<T>> NestedList(int outerSize, int innerSize) {
        auto lists = InitializedList(outerSize, std::vector<T>());
        for (std::vector<T>& list : lists) list.reserve(std::max(innerSize, 0));
        return lists;
    }
    template <class T>
    static std::vector<std::vector<T>> NestedList(int outerSize, int innerSize, const T& value) {
        return InitializedList(outerSize, InitializedList(innerSize, value));
    }

    template <class T>
    static void Resize(std::vector<T>& list, int newSize, const std::type_identity_t<T>& value = T()) {
        list.resize(std::max(newSize, 0), value);
    }

    template <class T>
    static void Swap(std::vector<T>& list1, std::vector<T>& list2) {
        list1.swap(list2);
    }
};

/// Arrays of objects.
class Arrays {
public:
    template <class T>
    static std::vector<std::shared_ptr<T>> InitializeWithDefaultInstances(int length) {
        std::vector<std::shared_ptr<T>> array(std::max(length, 0));
        std::ranges::generate(array, [] { return std::make_shared<T>(); });
        return array;
    }

    /// Calls `Dispose` on every element that is not null.
    template <class T>
    static void DeleteArray(const std::vector<std::shared_ptr<T>>& array) {
        for (const std::shared_ptr<T>& element : array) {
            if (element) element->Dispose();
        }
    }
};
