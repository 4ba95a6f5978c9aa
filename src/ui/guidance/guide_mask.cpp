/*
 * Lays a child area over the target and draws a frame around it. `Play` copies the target's shape
 * and place to the area, `RefreshView` turns the area into two corners in the mask's own space,
 * and `OnPopulateMesh` builds the frame from them. `OnLateFrame` repeats the refresh, so the hole
 * follows the area but not a target that moves on. Hits are tested against the area itself, not
 * the corners.
 */
#include "ui/guidance/guide_mask.h"

#include "script/override.h"
#include "ui/placement/position_convert.h"
#include "ui/required.h"

using namespace runtime;

namespace {

// Compares the squared distance with about 1e-10, so points nearer than about 0.00001 count as
// equal and do not cause a new mesh.
bool Differ(Vector2 a, Vector2 b) { return Dot(WithZ(a - b), WithZ(a - b)) >= 9.99999944e-11f; }

}  // namespace

const Description GuideMask::description = Describe<GuideMask, Graphic>("GuideMask");

GuideMask::GuideMask() { OVERRIDABLE_NEW(GuideMask); }

void GuideMask::Init() {
    OVERRIDABLE(Init);
    _targetArea = dynamic_cast<RectTransform*>(transform().Find("TargetArea"));
    Self = this;
    Close();
}

void GuideMask::Play(SceneObject& target) {
    OVERRIDABLE(Play, target);
    const RectTransform& from = Required(target.GetComponent<RectTransform>(), "the guide target's RectTransform");
    RectTransform& area = Required(_targetArea, "GuideMask's child TargetArea");
    const Camera& camera = CameraAt("UICamera");
    sceneObject().SetActive(true);
    const auto local = rectTransform().ScreenToLocalPoint(WorldToScreenPoint(&camera, from.position()), &camera);
    if (!local) return Close();

    // Anchors and pivot come first: the size is worked out against the anchors, and the local
    // position is that of the pivot.
    area.SetAnchorMax(from.anchorMax());
    area.SetAnchorMin(from.anchorMin());
    area.SetPivot(from.pivot());
    // The target's size delta would give another size here, when it stretches with a parent of its own.
    area.SetSizeAlong(Axis::Horizontal, from.size().x);
    area.SetSizeAlong(Axis::Vertical, from.size().y);
    area.SetLocalPosition(WithZ(*local));
    _target = &area;
    RefreshView();
}

void GuideMask::Close() {
    OVERRIDABLE(Close);
    sceneObject().SetActive(false);
}

void GuideMask::RefreshView() {
    OVERRIDABLE(RefreshView);
    // Without a target or with its area switched off, both corners are zero and the frame closes
    // over the whole rectangle.
    const Rect hole = _target && _target->sceneObject().activeSelf() ? _target->BoundsIn(transform()) : Rect{};
    if (!Differ(hole.min(), _targetMin) && !Differ(hole.max(), _targetMax)) return;
    _targetMin = hole.min();
    _targetMax = hole.max();
    SetAllDirty();
}

void GuideMask::OnLateFrame() {
    OVERRIDABLE(OnLateFrame);
    RefreshView();
}

bool GuideMask::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    OVERRIDABLE(IsRaycastLocationValid, screenPoint, eventCamera);
    return _targetArea && _targetArea->ContainsScreenPoint(screenPoint, eventCamera);
}

void GuideMask::OnPopulateMesh(Mesh& mesh) {
    OVERRIDABLE(OnPopulateMesh, mesh);
    const Vector2 half = rectTransform().size() / 2, low = _targetMin, high = _targetMax;
    const Vector2 points[] = {-half, low,  {high.x, low.y}, {half.x, -half.y},
                              high,  half, {low.x, high.y}, {-half.x, half.y}};
    // Points 0, 3, 5 and 7 are the outer corners, and 1, 2, 4 and 6 the hole's. The triangles pair
    // up into the bottom, right, top and left sides.
    mesh.Clear();
    for (const Vector2 point : points) mesh.AddVertex({WithZ(point), ToColor32(color())});
    mesh.SetTriangles({0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3, 6, 7, 5, 5, 4, 6, 7, 6, 1, 1, 0, 7});
}
