/*
 * Plays sequences of motions on scene objects. A new tween enters a global list and an index by
 * owner, and the loop's tween phase advances the list once per frame. Each step reads its starting
 * value when it falls due and writes the transform until its time is up. Killing only marks a
 * tween and takes it out of the index; the list is swept after the walk.
 */
#include "runtime/animation/tween.h"

#include <algorithm>
#include <unordered_map>

#include "runtime/loop/loop.h"
#include "runtime/loop/time.h"

namespace runtime {
namespace {

/// Sums of frame times fall a hair short of the round figure that they stand for.
constexpr double tolerance = 1e-6;

/// Ended tweens stay until the walk is over, so that it survives any callback.
std::vector<std::shared_ptr<Tween>> tweens;
/// The playing ones.
std::unordered_multimap<const SceneObject*, Tween*> byOwner;

// A negative or NaN duration counts as 0.
double Span(float seconds) { return seconds > 0 ? seconds : 0; }

// Reads in the same space, world or local, in which `Apply` writes.
Vector3 PresentValue(const Motion& motion) {
    const Transform& target = motion.target->transform();
    if (motion.kind == Motion::Kind::Scale) return target.localScale();
    const bool inWorld = motion.kind == Motion::Kind::Move || motion.kind == Motion::Kind::MoveY;
    return inWorld ? target.position() : target.localPosition();
}

// Each arc is the parabola 4 * w * (1 - w), which peaks at 1 halfway. With 2 jumps of height 3, t
// = 0.25 gives the full 3 and t = 0.5 is back at 0.
float ArcHeight(const Motion& jump, float t) {
    const float arcs = t * static_cast<float>(jump.jumps);
    const float within = arcs - std::floor(arcs);
    return jump.jumpHeight * 4 * within * (1 - within);
}

void Apply(const Motion& motion, Vector3 from, float t) {
    Transform& target = motion.target->transform();
    // Not `Lerp`, since some easings overshoot.
    const Vector3 value = t < 1 ? from + (motion.to - from) * Eased(motion.ease, t) : motion.to;
    switch (motion.kind) {
        case Motion::Kind::Move: return target.SetPosition(value);
        // Takes x and z as they are now, so that something else can move the object sideways
        // meanwhile.
        case Motion::Kind::MoveY: return target.SetPosition({target.position().x, value.y, target.position().z});
        case Motion::Kind::LocalMove: return target.SetLocalPosition(value);
        case Motion::Kind::Scale: return target.SetLocalScale(value);
        case Motion::Kind::LocalJump: return target.SetLocalPosition(value + Vector3{0, ArcHeight(motion, t), 0});
    }
}

}  // namespace

Motion Motion::Move(Transform& target, Vector3 to, float duration) {
    return {Kind::Move, &target.sceneObject(), to, duration};
}

Motion Motion::MoveY(Transform& target, float to, float duration) {
    return {Kind::MoveY, &target.sceneObject(), {0, to, 0}, duration};
}

Motion Motion::LocalMove(Transform& target, Vector3 to, float duration) {
    return {Kind::LocalMove, &target.sceneObject(), to, duration};
}

Motion Motion::Scale(Transform& target, Vector3 to, float duration) {
    return {Kind::Scale, &target.sceneObject(), to, duration};
}

Motion Motion::LocalJump(Transform& target, Vector3 to, float height, int jumps, float duration) {
    // Linear in place of the default easing. `WithEase` would change the path but not the arcs,
    // which follow the plain time.
    return {Kind::LocalJump, &target.sceneObject(), to, duration, Ease::Linear, height, jumps};
}

Motion Motion::WithEase(Ease easing) const {
    Motion eased = *this;
    eased.ease = easing;
    return eased;
}

const bool Tween::isInLoop = [] {
    Loop::On(Phase::Tweens).Add(&AdvanceAll);
    // Their callbacks may hold script environments, which must not wait for the end of the program.
    Loop::On(Phase::Shutdown).Add([] {
        for (const auto& tween : std::exchange(tweens, {})) tween->Kill();
    });
    return true;
}();

std::shared_ptr<Tween> Tween::Sequence(Transform& owner) {
    const auto tween = std::make_shared<Tween>();
    tween->owner_ = &owner.sceneObject();
    tween->key_ = &owner.sceneObject();
    byOwner.emplace(tween->key_, tween.get());
    return tweens.emplace_back(tween);
}

std::shared_ptr<Tween> Tween::Play(const Motion& motion) {
    std::shared_ptr<Tween> tween = Sequence(motion.target->transform());
    tween->Append(motion);
    return tween;
}

void Tween::KillAllOf(const Transform& owner) {
    const SceneObject* key = &owner.sceneObject();
    // Looks the key up afresh each time, because `Kill` erases the entry that was found.
    for (auto found = byOwner.find(key); found != byOwner.end(); found = byOwner.find(key)) found->second->Kill();
}

Tween& Tween::Append(const Motion& motion) {
    // After an append of 2 seconds and a join of 3, the next append starts at 3.
    lastStart_ = length_;
    return Join(motion);
}

Tween& Tween::AppendInterval(float seconds) {
    lastStart_ = length_;
    length_ += Span(seconds);
    return *this;
}

Tween& Tween::Join(const Motion& motion) {
    steps_.push_back({motion, lastStart_});
    length_ = std::max(length_, lastStart_ + Span(motion.duration));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // A tween that has ended would never call it, so it is discarded.
    if (playing_) onComplete_ = std::move(callback);
    return *this;
}

void Tween::Kill() {
    if (!std::exchange(playing_, false)) return;
    const auto [first, last] = byOwner.equal_range(key_);
    // The owner may have several tweens under this key; only this one's entry may go.
    const auto entry = std::find_if(first, last, [&](const auto& each) { return each.second == this; });
    if (entry != last) byOwner.erase(entry);
    onComplete_ = nullptr;
}

void Tween::AdvanceAll() {
    // The count is taken beforehand, so tweens that callbacks add wait for the next frame. An
    // index stays valid when the vector grows; an iterator might not.
    for (size_t index = 0, count = tweens.size(); index < count; ++index) {
        Guarded([&] { tweens[index]->Advance(Time::deltaTime()); });
    }
    std::erase_if(tweens, [](const auto& tween) { return !tween->playing_; });
}

void Tween::Advance(float seconds) {
    if (!playing_ || !owner_) return Kill();
    time_ += seconds;
    for (Step& step : steps_) {
        if (step.done) continue;
        const double elapsed = time_ - step.start;
        // Start times never decrease along the list, so no later step is due either.
        if (elapsed < -tolerance) break;
        if (!step.motion.target) return Kill();
        // Read only now, so that an appended motion goes on from where the one before left the
        // object, even if both fall due in the same frame.
        if (!step.from) step.from = PresentValue(step.motion);
        // A step without duration is done at once, so the division below is never by zero.
        step.done = elapsed >= Span(step.motion.duration) - tolerance;
        Apply(step.motion, *step.from, step.done ? 1 : Clamp01(static_cast<float>(elapsed) / step.motion.duration));
    }
    // The length includes a closing interval, which thus delays the callback.
    if (time_ < length_ - tolerance) return;

    // Taken out first because `Kill` clears it. The callback then runs with the tween already
    // ended, and may start others.
    const std::function<void()> callback = std::move(onComplete_);
    Kill();
    if (callback) callback();
}

}  // namespace runtime
