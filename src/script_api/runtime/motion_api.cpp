/*
 * Registers tweens, curves, gradients, lines and skeleton animation for scripts. Three functions
 * do the work and don't call each other; the array at the end wraps each in a Binding. Values such
 * as curves and gradients are built by factories from lists of keys, while tweens and skeleton
 * tracks are controlled through methods and watched through getters, callbacks or events.
 */
#include "runtime/animation/curve.h"
#include "runtime/animation/skeleton_animation.h"
#include "runtime/animation/tween.h"
#include "runtime/graphics/line_renderer.h"
#include "script/api.h"

namespace {

using namespace runtime;
using script::Defaults;

// The using enum declaration lets the table name the enumerators without Ease:: in front. The
// table holds Linear plus ten families in In, Out and InOut form, 1 + 10 x 3 = 31 entries; a new
// family needs all its forms added by hand.
void BindTweens(script::Api& api) {
    using enum Ease;
    // clang-format off
    api.Enum<Ease>("Runtime.Ease", {
        {"Linear", Linear},
        {"InSine", InSine}, {"OutSine", OutSine}, {"InOutSine", InOutSine},
        {"InQuad", InQuad}, {"OutQuad", OutQuad}, {"InOutQuad", InOutQuad},
        {"InCubic", InCubic}, {"OutCubic", OutCubic}, {"InOutCubic", InOutCubic},
        {"InQuart", InQuart}, {"OutQuart", OutQuart}, {"InOutQuart", InOutQuart},
        {"InQuint", InQuint}, {"OutQuint", OutQuint}, {"InOutQuint", InOutQuint},
        {"InExpo", InExpo}, {"OutExpo", OutExpo}, {"InOutExpo", InOutExpo},
        {"InCirc", InCirc}, {"OutCirc", OutCirc}, {"InOutCirc", InOutCirc},
        {"InElastic", InElastic}, {"OutElastic", OutElastic}, {"InOutElastic", InOutElastic},
        {"InBack", InBack}, {"OutBack", OutBack}, {"InOutBack", InOutBack},
        {"InBounce", InBounce}, {"OutBounce", OutBounce}, {"InOutBounce", InOutBounce}});
    // clang-format on

    api.Class<Motion>("Runtime.Motion")
        .Static("Move", &Motion::Move)
        .Static("MoveY", &Motion::MoveY)
        .Static("LocalMove", &Motion::LocalMove)
        .Static("Scale", &Motion::Scale)
        .Static("LocalJump", &Motion::LocalJump)
        .Method("WithEase", &Motion::WithEase);

    // Sequence, Play and KillAllOf are called on the class, the other methods on one tween. Kill
    // therefore concerns the tween it is called on, whereas KillAllOf needs an argument to say
    // whose tweens are meant.
    api.Class<Tween>("Runtime.Tween")
        .Static("Sequence", &Tween::Sequence)
        .Static("Play", &Tween::Play)
        .Static("KillAllOf", &Tween::KillAllOf)
        .Method("Append", &Tween::Append)
        .Method("AppendInterval", &Tween::AppendInterval)
        .Method("Join", &Tween::Join)
        .Method("OnComplete", &Tween::OnComplete)
        .Method("Kill", &Tween::Kill)
        .Property("isPlaying", &Tween::isPlaying);
}

void BindCurves(script::Api& api) {
    // The script passes its keys as one list. The lambda takes the vector by value and moves it
    // into the curve, so the keys aren't copied a second time.
    api.Class<AnimationCurve>()
        .Factory([](std::vector<AnimationCurve::Key> keys) { return AnimationCurve{std::move(keys)}; })
        .Method("Evaluate", &AnimationCurve::Evaluate);
    // This is the element type of the list above, nested in AnimationCurve and separate from
    // AnimationKey.
    api.Class<AnimationCurve::Key>();

    // The one default belongs to the second list: a script may give colors alone, and null then
    // stands in for alphas.
    api.Class<Gradient>()
        .Factory(
            [](std::vector<Gradient::ColorKey> colors, std::vector<Gradient::AlphaKey> alphas) {
                // Both vectors are the lambda's own parameters, so moving from them takes nothing
                // from the caller.
                return Gradient{std::move(colors), std::move(alphas)};
            },
            Defaults(nullptr))
        .Method("Evaluate", &Gradient::Evaluate);
    api.Class<Gradient::ColorKey>();
    api.Class<Gradient::AlphaKey>();
}

void BindRenderers(script::Api& api) {
    api.Class<LineRenderer>();

    api.Class<SkeletonData>();
    api.Class<SkeletonEvent>();
    // These getters have no setters, so a script can look at a track entry but can't change it
    // here.
    api.Class<TrackEntry>("Runtime.TrackEntry")
        .Property("name", &TrackEntry::name)
        .Property("track", &TrackEntry::track)
        .Property("loop", &TrackEntry::loop)
        .Property("time", &TrackEntry::time);
    // Play's last argument is false when omitted. The three events are bound as pointers to
    // members, so a script subscribes on one SkeletonAnimation and isn't told about others.
    api.Class<SkeletonAnimation>()
        .Method("Play", &SkeletonAnimation::Play, Defaults(false))
        .Method("ClearTrack", &SkeletonAnimation::ClearTrack)
        .Method("GetMaterialOverride", &SkeletonAnimation::GetMaterialOverride)
        .Method("SetMaterialOverride", &SkeletonAnimation::SetMaterialOverride)
        .Method("Refresh", &SkeletonAnimation::Refresh)
        .Event("started", &SkeletonAnimation::started)
        .Event("ended", &SkeletonAnimation::ended)
        .Event("eventFired", &SkeletonAnimation::eventFired);
}

// A new Bind function in this file needs an entry here, or its types stay unknown to scripts.
const script::Binding bindings[] = {script::Binding(BindTweens), script::Binding(BindCurves),
                                    script::Binding(BindRenderers)};

}  // namespace
