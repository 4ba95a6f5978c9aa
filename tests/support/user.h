#pragma once

#include "runtime/input/input.h"
#include "support/sandbox.h"

/// Works a sandbox's screen as a user does, through the real input and ray cast. Every action runs its frames.
class User {
public:
    /// A screen point, or the middle of an object, which may be given by its path.
    struct Place {
        Place(float x, float y) : point{x, y} {}
        Place(runtime::Vector2 screenPoint) : point(screenPoint) {}
        Place(const runtime::SceneObject& object) : object(&object) {}
        Place(const runtime::Component& component) : object(&component.sceneObject()) {}
        Place(std::string objectPath) : path(std::move(objectPath)) {}
        Place(const char* objectPath) : path(objectPath) {}

        runtime::Vector2 point;
        const runtime::SceneObject* object = nullptr;
        std::string path;
    };

    /// With the mouse, or with the finger of that number.
    explicit User(Sandbox& sandbox, int pointerId = runtime::PointerInput::mouse)
        : sandbox_(sandbox), pointerId_(pointerId) {}

    void MoveTo(const Place& place);
    void MoveBy(runtime::Vector2 pixels);
    void Press(const Place& place);
    void Release();
    void Click(const Place& place);
    /// Presses, moves in even steps of one frame each, and lets go: at rest, or else in mid-movement.
    void Drag(const Place& from, runtime::Vector2 pixels, int steps = 4);
    void Fling(const Place& from, runtime::Vector2 pixels, int steps = 4);
    void Scroll(const Place& place, runtime::Vector2 notches);

private:
    void PressAndMove(const Place& from, runtime::Vector2 pixels, int steps);
    /// Runs a frame first, so that the layout is up to date. Throws when there is no such active object.
    void Aim(const Place& place);
    void Do(runtime::PointerInput::Kind kind, runtime::Vector2 notches = {});

    Sandbox& sandbox_;
    int pointerId_;
    runtime::Vector2 position_;
};
