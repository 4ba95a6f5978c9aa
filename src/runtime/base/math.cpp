/*
 * Describes the math types by field name to the class registry, and holds the rotation maths and
 * the conversions from script values. Rotations are built from half angles, combined by
 * multiplication and read back as angles, all on the assumption of unit quaternions.
 */
#include "runtime/base/math.h"

#include "runtime/base/class_info.h"
#include "runtime/base/strings.h"

namespace runtime {
namespace {

// Nothing here reads this array; it exists so that its initialisers run during static
// initialisation.
[[maybe_unused]] const Description descriptions[] = {
    Describe<Vector2>("Runtime.Vector2").Field("x", &Vector2::x).Field("y", &Vector2::y),
    Describe<Vector3>("Runtime.Vector3").Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z),
    Describe<Vector4>("Runtime.Vector4")
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w),
    Describe<Quaternion>("Runtime.Quaternion")
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w),
    Describe<Color>("Runtime.Color")
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a),
    Describe<Rect>("Runtime.Rect")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height),
};

// Brings an angle into [0, 360): -90 becomes 270. Rounding noise such as -0.00005 becomes 0
// instead of jumping to almost 360.
float PositiveDegrees(float radians) {
    const float degrees = radians / degreesToRadians;
    return degrees < -1e-4f ? degrees + 360 : std::fmax(degrees, 0.0f);
}

}  // namespace

Vector3 Unscale(Vector3 a, Vector3 divisor) {
    // Dividing (6, 5, 1) by (2, 0, 4) gives (3, 0, 0.25).
    const auto divide = [](float value, float by) { return by == 0 ? 0 : value / by; };
    return {divide(a.x, divisor.x), divide(a.y, divisor.y), divide(a.z, divisor.z)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    // A quaternion holds half the angle: 90 degrees about y gives about (0, 0.707, 0, 0.707).
    const float half = degrees * degreesToRadians / 2;
    const Vector3 part = axis.normalized() * std::sin(half);
    return {part.x, part.y, part.z, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    // The right-hand factor acts on a point first, hence z stands last.
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

Vector3 Quaternion::eulerAngles() const {
    const float sinX = 2 * (w * x - y * z);
    // This threshold is reached about 0.08 degrees from vertical. It also keeps the argument of
    // asin below within its domain. Euler({90, 50, 20}) reads back as about (90, 30, 0), which is
    // the same rotation.
    if (std::fabs(sinX) > 0.999999f) {
        // Looking straight up or down, y and z turn about the same axis: give it all to y.
        const float turn = std::atan2(2 * (w * y - x * z), 1 - 2 * (y * y + z * z));
        return {sinX > 0 ? 90.0f : 270.0f, PositiveDegrees(turn), 0};
    }
    return {PositiveDegrees(std::asin(sinX)), PositiveDegrees(std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y))),
            PositiveDegrees(std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)))};
}

Quaternion Quaternion::operator*(const Quaternion& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
}

Vector3 Quaternion::operator*(Vector3 point) const {
    const Vector3 axis{x, y, z};
    // Equals the full product of rotation, point and inverse at less cost, for unit length only.
    // With 90 degrees about y, (0, 0, 1) becomes (1, 0, 0).
    const Vector3 twice = Cross(axis, point) * 2;
    return point + twice * w + Cross(axis, twice);
}

bool Coerce(const Value& value, Vector2& vector) {
    const auto* other = value.As<Box<Vector3>>();
    if (other) vector = other->value.xy();
    return other;
}

bool Coerce(const Value& value, Vector3& vector) {
    const auto* other = value.As<Box<Vector2>>();
    if (other) vector = WithZ(other->value);
    return other;
}

bool Coerce(const Value& value, Color& color) {
    if (!value.text() || !value.text()->starts_with('#')) return false;
    std::optional<std::string> bytes = FromHex(value.text()->substr(1));
    // Six digits leave out alpha, so it is filled in as opaque: "#FF8000" gives about (1, 0.5, 0,
    // 1).
    if (bytes && bytes->size() == 3) *bytes += '\xFF';
    if (!bytes || bytes->size() != 4) return false;
    // Plain char may be signed, and without the cast the byte FF could come out negative.
    const auto channel = [&](int index) { return static_cast<unsigned char>((*bytes)[index]) / 255.0f; };
    color = {channel(0), channel(1), channel(2), channel(3)};
    return true;
}

}  // namespace runtime
