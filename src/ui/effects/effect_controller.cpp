/*
 * Drives alpha, scale, rotation, line width and sheet frame of an effect from curves over a
 * repeating range from 0 to 1. Enabling picks the mesh or line path; both go through BeginLife,
 * which checks the material, makes the random draw and sets the clocks. OnFrame then advances the
 * range on each call but writes to the renderer only once per interval, through Sample. When a
 * life that does not loop ends, the alpha goes to 0 and nothing more happens until the next
 * enabling.
 */
#include "ui/effects/effect_controller.h"

#include "runtime/base/class_info.h"
#include "runtime/base/random.h"
#include "runtime/loop/time.h"

using namespace runtime;

namespace {

const PropertyName _StartFrameID = "_StartFrame";
const PropertyName _Alpha_IntensityID = "_Alpha_Intensity";
const PropertyName _ColumnsID = "_Columns";
const PropertyName _RowsID = "_Rows";

}  // namespace

const Description EffectController::description = Describe<EffectController, Component>("EffectController")
                                                      .HiddenField("SequenceRandom", &EffectController::SequenceRandom)
                                                      .HiddenField("MinLifeTime", &EffectController::MinLifeTime)
                                                      .HiddenField("MaxLifeTime", &EffectController::MaxLifeTime)
                                                      .HiddenField("Loop", &EffectController::Loop)
                                                      .HiddenField("sequenceType", &EffectController::sequenceType)
                                                      .HiddenField("effectType", &EffectController::effectType)
                                                      .HiddenField("mySortingOrder", &EffectController::mySortingOrder)
                                                      .HiddenField("AlphaCurve", &EffectController::AlphaCurve)
                                                      .HiddenField("ScaleCurve", &EffectController::ScaleCurve)
                                                      .HiddenField("RotateCurve", &EffectController::RotateCurve)
                                                      .HiddenField("IndexCurve", &EffectController::IndexCurve)
                                                      .HiddenField("MinScale", &EffectController::MinScale)
                                                      .HiddenField("MaxScale", &EffectController::MaxScale)
                                                      .HiddenField("MinRoate", &EffectController::MinRoate)
                                                      .HiddenField("MaxRoate", &EffectController::MaxRoate)
                                                      .HiddenField("interval", &EffectController::interval);

void EffectController::OnEnable() {
    if (effectType == EffectType::MeshRender) StartMesh();
    if (effectType == EffectType::LineRender) StartLine();
}

void EffectController::StartMesh() {
    auto* renderer = GetComponent<MeshRenderer>();
    // BeginLife has to come first, because it sets the rand that the interpolations below use.
    if (!BeginLife(renderer)) return;
    renderer->sortingOrder = mySortingOrder;
    // With bounds 1 and 3 and a draw of 0.5 the scale is 2. The same draw places the rotation and
    // the lifetime at the middle of their bounds too.
    BaseScale = Vector3{1, 1, 1} * Lerp(MinScale, MaxScale, rand);
    BaseRotate = {0, 0, Lerp(MinRoate, MaxRoate, rand)};
    transform().SetLocalScale(BaseScale);
    transform().SetLocalEulerAngles(BaseRotate);
}

void EffectController::StartLine() {
    myLineRenderer = GetComponent<LineRenderer>();
    // A line has no use for the other axes: Sample takes x as the base of its width.
    if (BeginLife(myLineRenderer.get())) BaseScale.x = Lerp(MinScale, MaxScale, rand);
}

bool EffectController::BeginLife(Renderer* renderer) {
    // Without SequenceRandom this stays 0, so the minimum bounds apply and the life starts at the
    // beginning of the curves.
    rand = 0;
    // A missing renderer or the default material leaves the effect stopped, and OnFrame then
    // returns at once.
    Started = renderer && renderer->sharedMaterial() != Material::Default();
    if (!Started) return false;

    myMaterial = renderer->sharedMaterial();
    if (SequenceRandom) {
        rand = RandomBetween(0, 1);
        myMaterial->SetFloat(_StartFrameID, rand * 999);
    }
    if (sequenceType != SequenceType::None) {
        // Index of the last frame, counted from 0: a grid of 4 by 4 gives 15.
        MaxIndex = myMaterial->GetFloat(_ColumnsID) * myMaterial->GetFloat(_RowsID) - 1;
    }
    LifeTime = Lerp(MinLifeTime, MaxLifeTime, rand);
    // A draw of 0.5 starts halfway along the curves, yet EndTime still allows a full LifeTime, so
    // the range wraps and covers the first half afterwards.
    CurRange = rand;
    timer = 0;
    EndTime = Time::gameTime() + LifeTime;
    return true;
}

void EffectController::OnFrame() {
    if (!Started) return;
    // Wraps past the end: 0.95 plus a step of 0.1 gives 0.05. The test avoids a division by a
    // lifetime of 0, which holds the range at 0.
    CurRange = LifeTime > 0 ? std::fmod(CurRange + Time::deltaTime() / LifeTime, 1.0f) : 0;
    if (!Loop && Time::gameTime() > EndTime) {
        EndTime = 0;
        Started = false;
        return myMaterial->SetFloat(_Alpha_IntensityID, 0);
    }

    timer += Time::deltaTime();
    if (timer < interval) return;
    // Carries the remainder over: with an interval of 0.05 and frames of 0.02 s, the third frame
    // samples at 0.06 and leaves 0.01.
    timer -= interval;
    Sample();
}

void EffectController::Sample() {
    myMaterial->SetFloat(_Alpha_IntensityID, AlphaCurve.Evaluate(CurRange));
    if (effectType == EffectType::MeshRender) {
        transform().SetLocalScale(BaseScale * ScaleCurve.Evaluate(CurRange));
        // The curve's turns are added to the starting angle as degrees, so 0.25 adds 90.
        transform().SetLocalEulerAngles(BaseRotate + Vector3{0, 0, RotateCurve.Evaluate(CurRange) * 360});
    } else if (myLineRenderer) {
        myLineRenderer->widthMultiplier = BaseScale.x * ScaleCurve.Evaluate(CurRange);
    }
    // The other types leave the frame as it is. With 16 frames, a curve value of 0.5 writes 7.5,
    // unrounded.
    if (sequenceType == SequenceType::Once)
        myMaterial->SetFloat(_StartFrameID, IndexCurve.Evaluate(CurRange) * MaxIndex);
}
