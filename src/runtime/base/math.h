/*
 * Small value types for points, rotations, colours and rectangles, with the arithmetic that works
 * on them. Operators return new values and leave their operands alone, apart from the compound
 * assignments on vectors. Nothing clamps or normalises behind the caller's back except where a
 * function is made for it, so rotations must be kept at unit length by the code that builds them.
 * The Coerce overloads let a script value of a related kind fill one of these types.
 */
#pragma once

#include <cmath>

// Space is y-up, with z pointing away from the viewer. Angles are in degrees.

namespace runtime {

// A declaration is enough here, since Coerce only takes a reference.
class Value;

constexpr float pi = 3.14159265358979f;
// Multiply by this to get radians, divide by it to get degrees.
constexpr float degreesToRadians = pi / 180;

/// Not-a-number gives 0.
constexpr float Clamp01(float t) { return t > 0 ? (t < 1 ? t : 1) : 0; }

/// Goes from `a` to `b` as `t` goes from 0 to 1, and no further. For numbers, vectors and colours.
template <class T>
constexpr T Lerp(const T& a, const T& b, float t) {
    // Needs sum, difference and product with a float, which Vector4 and Quaternion lack. From 10
    // to 20 at 0.25 this gives 12.5; at 7 it stays at 20.
    return a + (b - a) * Clamp01(t);
}

struct Vector2 {
    float x = 0, y = 0;

    float magnitude() const { return std::hypot(x, y); }
    // A zero vector has no direction and stays zero, where dividing would give not-a-number.
    Vector2 normalized() const { return magnitude() > 0 ? *this / magnitude() : Vector2{}; }

    // Compares exactly, without tolerance, so results of different calculations may differ in the
    // last bit.
    bool operator==(const Vector2&) const = default;
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 b) const { return {x + b.x, y + b.y}; }
    constexpr Vector2 operator-(Vector2 b) const { return {x - b.x, y - b.y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 normalized() const { return magnitude() > 0 ? *this / magnitude() : Vector3{}; }
    constexpr Vector2 xy() const { return {x, y}; }

    bool operator==(const Vector3&) const = default;
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Vector3 operator-(Vector3 b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
    constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
};

constexpr Vector3 WithZ(Vector2 point, float z = 0) { return {point.x, point.y, z}; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Swapping the arguments flips the sign of the result.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Component by component.
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
/// Component by component; a zero divisor gives zero.
Vector3 Unscale(Vector3 a, Vector3 divisor);

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    bool operator==(const Vector4&) const = default;
};

struct Quaternion {
    // The default is the rotation that turns nothing.
    float x = 0, y = 0, z = 0, w = 1;

    /// Turns about z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    // The axis may have any length above zero, since it is normalised first.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Each angle in [0, 360).
    Vector3 eulerAngles() const;
    // Flipping the vector part undoes the turn only at unit length, as there is no division by the
    // squared length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    // Negating all four components gives the same turn, yet the two compare as different.
    bool operator==(const Quaternion&) const = default;
    // The combined rotation applies `b` first, then this one.
    Quaternion operator*(const Quaternion& b) const;
    Vector3 operator*(Vector3 point) const;
};

/// Channels run from 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    bool operator==(const Color&) const = default;
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: white times 0.5 is also half transparent.
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
};

constexpr Color white{1, 1, 1, 1};

/// From its bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // The left and bottom edges belong to the rectangle, the right and top ones do not, so a point
    // on the border of two neighbours is in just one. Zero or negative sizes contain nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    bool operator==(const Rect&) const = default;
};

/// The two vectors stand in for each other, and a colour may be written "#RRGGBB" or "#RRGGBBAA".
bool Coerce(const Value& value, Vector2& vector);
// On false, the target keeps its old value.
bool Coerce(const Value& value, Vector3& vector);
bool Coerce(const Value& value, Color& color);

}  // namespace runtime
