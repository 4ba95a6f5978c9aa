#pragma once

#include "runtime/base/convert.h"

/// A parameter for which a script may pass a destroyed object, which reads as null like nil does.
template <class T>
struct OrGone : runtime::Ref<T> {
    using runtime::Ref<T>::Ref;
};

template <class T>
struct runtime::Convert<OrGone<T>> : Convert<T*> {
    static T* From(const Value& value) { return value.IsDangling() ? nullptr : Convert<T*>::From(value); }
};
