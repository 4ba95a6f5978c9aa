/*
 * Translates SDL events into inputs for `Input` and into focus, pause and quit calls for the loop
 * and the application. One switch sorts the events and hands touch and window events to helpers.
 * Positions become screen pixels counted from the bottom before they are fed. Two things are
 * remembered between events: the last mouse position, for wheel and leave events, and which SDL
 * finger holds which number.
 */
#include "runtime/graphics/window_events.h"

#include <algorithm>

#include <SDL.h>

#include "runtime/input/input.h"
#include "runtime/loop/application.h"
#include "runtime/loop/loop.h"
#include "runtime/loop/screen.h"

namespace runtime {
namespace {

/// From fractions of the window, counted from its top-left corner.
Vector2 OnScreen(float across, float down) { return Scale(Screen::size(), Vector2{across, 1 - down}); }

std::optional<PointerButton> ButtonOf(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return PointerButton::Primary;
    if (button == SDL_BUTTON_RIGHT) return PointerButton::Secondary;
    if (button == SDL_BUTTON_MIDDLE) return PointerButton::Middle;
    return std::nullopt;
}

}  // namespace

void WindowEvents::Handle(const SDL_Event& event, Vector2 windowSize) {
    // Stores the position as well as returning it. The added half aims at the middle of the pixel:
    // in a window 100 high, y = 0 lies 0.005 down, so 0.995 of the screen's height up. Neither
    // side of `windowSize` may be zero.
    const auto moveTo = [&](int x, int y) {
        return mouse_ = OnScreen((static_cast<float>(x) + 0.5f) / windowSize.x,
                                 (static_cast<float>(y) + 0.5f) / windowSize.y);
    };
    switch (event.type) {
        case SDL_MOUSEMOTION: return Input::Feed({PointerInput::Move, moveTo(event.motion.x, event.motion.y)});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Any other button is dropped here, and `mouse_` then stays as it was.
            if (const auto button = ButtonOf(event.button.button)) {
                const auto kind = event.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Press : PointerInput::Release;
                Input::Feed({kind, moveTo(event.button.x, event.button.y), PointerInput::mouse, *button});
            }
            return;
        case SDL_MOUSEWHEEL:
            return Input::Feed({.kind = PointerInput::Scroll,
                                .position = mouse_,
                                .scroll = {event.wheel.preciseX, event.wheel.preciseY}});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return HandleFinger(event);
        case SDL_WINDOWEVENT: return HandleWindow(event);
        case SDL_QUIT: return Application::Quit();
    }
}

void WindowEvents::HandleFinger(const SDL_Event& event) {
    const bool isNew = event.type == SDL_FINGERDOWN;
    const std::optional<int64_t> name = event.tfinger.fingerId;
    auto finger = std::ranges::find(fingers_, name);
    // A new finger takes the lowest free number: with slots {7, empty, 9}, finger 4 gets number 1.
    // The list grows when no slot is free.
    if (isNew && finger == fingers_.end()) finger = std::ranges::find(fingers_, std::optional<int64_t>());
    if (isNew && finger == fingers_.end()) finger = fingers_.emplace(finger);
    // A move or a lift of a finger without a number is ignored.
    if (finger == fingers_.end()) return;

    const bool isLifted = event.type == SDL_FINGERUP;
    *finger = isLifted ? std::nullopt : name;
    const auto kind = isNew ? PointerInput::Press : isLifted ? PointerInput::Release : PointerInput::Move;
    Input::Feed({kind, OnScreen(event.tfinger.x, event.tfinger.y), static_cast<int>(finger - fingers_.begin())});
}

void WindowEvents::HandleWindow(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_LEAVE: return Input::Feed({PointerInput::Leave, mouse_});
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Loop::SetFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::Reset();
            // Fingers still down lose their numbers, so their later moves are ignored until they
            // touch anew.
            fingers_.clear();
            return Loop::SetFocused(false);
        case SDL_WINDOWEVENT_MINIMIZED: return Loop::SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return Loop::SetPaused(false);
    }
}

}  // namespace runtime
