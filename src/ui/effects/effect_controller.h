#pragma once

#include "runtime/animation/curve.h"
#include "runtime/graphics/line_renderer.h"

/// Plays a sprite-sheet effect on the mesh or line renderer of its object; each enabling begins a new life.
/// It writes to the shared material, and so to all effects that use the same one. It has no override slots.
class EffectController final : public runtime::Component {
public:
    enum class EffectType { MeshRender, LineRender };
    /// Only `Once` steps through the frames; `None` does not even read their grid.
    enum class SequenceType { Forever, Once, None };

    static const runtime::Description description;

    /// One draw then picks the start frame, the place in the life, and the values between all the bounds.
    bool SequenceRandom = false;
    float MinLifeTime = 1, MaxLifeTime = 1;
    /// Goes on cycling, rather than hide when the life is over.
    bool Loop = false;
    SequenceType sequenceType = SequenceType::None;
    EffectType effectType = EffectType::MeshRender;
    int mySortingOrder = 1;
    /// Over the life, from 0 to 1. The rotation is in turns, the index a share of the last frame's.
    runtime::AnimationCurve AlphaCurve = runtime::AnimationCurve::Constant(1);
    runtime::AnimationCurve ScaleCurve = AlphaCurve, RotateCurve = AlphaCurve, IndexCurve = AlphaCurve;
    float MinScale = 1, MaxScale = 1;
    float MinRoate = 0, MaxRoate = 0;
    /// Seconds between two samplings of the curves.
    float interval = 0.05f;

private:
    void OnEnable() override;
    void OnFrame() override;

    void StartMesh();
    void StartLine();
    /// False when there is nothing to drive.
    bool BeginLife(runtime::Renderer* renderer);
    void Sample();

    float rand = 0;
    double EndTime = INFINITY;
    std::shared_ptr<runtime::Material> myMaterial;
    float MaxIndex = 0;
    runtime::Ref<runtime::LineRenderer> myLineRenderer;
    float LifeTime = 1;
    runtime::Vector3 BaseScale{1, 1, 1};
    runtime::Vector3 BaseRotate;
    bool Started = false;
    float CurRange = 0;
    float timer = 0;
};
