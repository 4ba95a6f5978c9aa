/*
 * Registers the math value types through three stacked templates. BindRecord gives equality,
 * BindBlendable adds sums, scaling and Lerp, and BindVector adds division, negation and length.
 * Each returns the class binding, so Bind can chain constructors and constants onto it. The
 * template chosen decides the operators: Vector4 and Rect get equality alone, Color can also be
 * blended, and Vector2 and Vector3 get the full set.
 */
#include "runtime/base/math.h"
#include "script/api.h"

namespace {

using namespace runtime;
using script::Defaults;

template <class T>
script::ClassBinding<T> BindRecord(script::Api& api) {
    // Raw Values are taken in place of T so that a mixed comparison still works: unless both
    // operands are a boxed T, the result is false.
    return api.Class<T>().Method("__eq", [](const Value& a, const Value& b) {
        return a.As<Box<T>>() && b.As<Box<T>>() && a.As<Box<T>>()->value == b.As<Box<T>>()->value;
    });
}

template <class T>
script::ClassBinding<T> BindBlendable(script::Api& api) {
    // __mul is registered for both operand orders, so v * 2 and 2 * v give the same result.
    return BindRecord<T>(api)
        .Method("__add", [](T a, T b) { return a + b; })
        .Method("__sub", [](T a, T b) { return a - b; })
        .Method("__mul", [](T a, float k) { return a * k; })
        .Method("__mul", [](float k, T a) { return a * k; })
        .Static("Lerp", &Lerp<T>);
}

template <class T>
script::ClassBinding<T> BindVector(script::Api& api) {
    // Distance is the length of the difference: (3, 4) and (0, 0) give 5.
    return BindBlendable<T>(api)
        .Method("__div", [](T a, float k) { return a / k; })
        .Method("__unm", [](T a) { return -a; })
        .Property("magnitude", &T::magnitude)
        .Property("normalized", &T::normalized)
        .Static("Distance", [](T a, T b) { return (a - b).magnitude(); })
        .Constant("zero", T{});
}

void Bind(script::Api& api) {
    BindVector<Vector2>(api).Constructor<float, float>(Defaults(0, 0)).Constant("one", Vector2{1, 1});

    BindVector<Vector3>(api)
        .Constructor<float, float, float>(Defaults(0, 0, 0))
        .Constant("one", Vector3{1, 1, 1})
        .Static("Dot", &Dot)
        .Static("Cross", &Cross);

    BindRecord<Vector4>(api).Constructor<float, float, float, float>(Defaults(0, 0, 0, 0));

    // Quaternion() passes 0, 0, 0, 1. The two __mul overloads differ in the right operand: a
    // Quaternion or a Vector3 point.
    BindRecord<Quaternion>(api)
        .Constructor<float, float, float, float>(Defaults(0, 0, 0, 1))
        .Constant("identity", Quaternion{})
        .Static("Euler", &Quaternion::Euler)
        .Static("Euler",
                [](float x, float y, float z) {
                    return Quaternion::Euler({x, y, z});
                })
        .Static("AngleAxis", &Quaternion::AngleAxis)
        .Property("eulerAngles", &Quaternion::eulerAngles)
        .Method("Inverse", &Quaternion::Inverse)
        .Method("__mul", [](Quaternion a, Quaternion b) { return a * b; })
        .Method("__mul", [](Quaternion a, Vector3 point) { return a * point; });

    // The single default is for the last component, so Color(1, 0, 0) passes 1 there.
    BindBlendable<Color>(api)
        .Constructor<float, float, float, float>(Defaults(1))
        .Factory([](Color written) { return written; })
        .Constant("white", white);

    BindRecord<Rect>(api)
        .Constructor<float, float, float, float>()
        .Property("min", &Rect::min)
        .Property("max", &Rect::max)
        .Property("size", &Rect::size)
        .Property("center", &Rect::center)
        .Method("Contains", &Rect::Contains);
}

const script::Binding binding(Bind);

}  // namespace
