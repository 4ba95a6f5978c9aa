/*
 * Describes the 8-bit colour to the runtime and converts to it from the floating-point `Color`,
 * directly or out of a `Value`.
 */
#include "runtime/graphics/color32.h"

#include "runtime/base/class_info.h"

namespace runtime {
namespace {

[[maybe_unused]] const Description description = Describe<Color32>("Runtime.Color32")
                                                     .Field("r", &Color32::r)
                                                     .Field("g", &Color32::g)
                                                     .Field("b", &Color32::b)
                                                     .Field("a", &Color32::a);

// Clamping comes first so that the result fits a byte. 0.5 gives 127.5, which rounds to the even
// 128.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lrint(Clamp01(channel) * 255)); }

}  // namespace

Color32 ToColor32(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

bool Coerce(const Value& value, Color32& color) {
    const auto* box = value.As<Box<Color>>();
    Color given = box ? box->value : Color();
    // `given` is a `Color`, so this calls the overload for that type and not this function again.
    // On failure the caller's colour stays untouched.
    if (!box && !Coerce(value, given)) return false;
    color = ToColor32(given);
    return true;
}

}  // namespace runtime
