/*
 * Lets scripts poll pointer input, with static getters for mouse and touches and button tests that
 * take a PointerButton.
 */
#include "runtime/input/input.h"
#include "script/api.h"

namespace {

using namespace runtime;
using script::Defaults;

void Bind(script::Api& api) {
    api.Enum<PointerButton>("Runtime.PointerButton", {{"Primary", PointerButton::Primary},
                                                      {"Secondary", PointerButton::Secondary},
                                                      {"Middle", PointerButton::Middle}});

    api.Class<Touch>("Runtime.Touch").Property("fingerId", &Touch::fingerId).Property("position", &Touch::position);

    // Without an argument the three button tests ask about Primary, so IsButtonHeld() means the
    // same as IsButtonHeld(PointerButton.Primary). The mouse and touch values have no setters;
    // Reset is the one call here that isn't a query.
    api.Class<Input>("Runtime.Input")
        .StaticProperty("mousePosition", &Input::mousePosition)
        .StaticProperty("mouseScroll", &Input::mouseScroll)
        .StaticProperty("touches", &Input::touches)
        .Static("IsButtonHeld", &Input::IsButtonHeld, Defaults(PointerButton::Primary))
        .Static("WasButtonPressed", &Input::WasButtonPressed, Defaults(PointerButton::Primary))
        .Static("WasButtonReleased", &Input::WasButtonReleased, Defaults(PointerButton::Primary))
        .Static("Reset", &Input::Reset);
}

const script::Binding binding(Bind);

}  // namespace
