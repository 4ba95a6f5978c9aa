#pragma once

#include <array>

#include "runtime/scene/scene_object.h"

namespace runtime {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
};

/// Column by column.
using Matrix = std::array<float, 16>;

/// Not-a-number would break a sort, so it counts as 0 there.
inline float Sortable(float key) { return std::isnan(key) ? 0 : key; }

/// Looks along its object's z axis and draws what it sees over the whole screen.
class Camera final : public Component {
public:
    static const Description description;

    /// The enabled cameras, in the order in which they draw.
    static std::vector<Camera*> All();
    /// The first enabled camera that is marked as main; null when there is none.
    static Camera* main();

    /// A screen point's z is its distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    /// From the camera's own plane.
    Ray ScreenPointToRay(Vector2 point) const;
    /// How much of the world the screen's height covers at that distance.
    float ViewHeightAt(float distance) const;
    bool Sees(const SceneObject& object) const { return (cullingMask >> object.layer()) & 1; }
    Matrix worldToClip() const;

    /// A camera of greater depth draws later.
    float depth = 0;
    /// One bit for each layer that it draws.
    int cullingMask = -1;
    bool isMain = false;
    bool orthographic = true;
    /// Half the height of an orthographic view.
    float orthographicSize = 5;
    /// From bottom to top, of a perspective view.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    /// Whether it first covers what earlier cameras have drawn with the background colour.
    bool clears = false;
    Color backgroundColor;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace runtime
