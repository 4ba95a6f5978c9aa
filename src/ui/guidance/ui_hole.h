#pragma once

#include "runtime/ui/image.h"
#include "runtime/ui/mask.h"

/// A mask below which things are hit only outside its rectangle.
class UIHole final : public runtime::Mask {
public:
    static const runtime::Description description;

    UIHole();

    bool IsRaycastLocationValid(runtime::Vector2 screenPoint, runtime::Camera* eventCamera) override;
};

/// An image that shows only outside the masks around it: the overlay below a `UIHole`.
class UIHoleImage final : public runtime::Image {
public:
    static const runtime::Description description;

    UIHoleImage();

    std::shared_ptr<runtime::Material> GetModifiedMaterial(std::shared_ptr<runtime::Material> base) override;
};

/// Takes pointer events over its rectangle, and draws nothing.
class EmptyRaycast final : public runtime::Graphic {
public:
    static const runtime::Description description;

    EmptyRaycast();

    void OnPopulateMesh(runtime::Mesh& mesh) override;
};
