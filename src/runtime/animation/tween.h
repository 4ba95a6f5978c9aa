#pragma once

#include <functional>
#include <optional>

#include "runtime/animation/ease.h"
#include "runtime/scene/scene_object.h"

namespace runtime {

/// One change of an object's placement, from wherever it is when the change begins.
struct Motion {
    enum class Kind { Move, MoveY, LocalMove, Scale, LocalJump };

    static Motion Move(Transform& target, Vector3 to, float duration);
    /// Of the world height alone.
    static Motion MoveY(Transform& target, float to, float duration);
    static Motion LocalMove(Transform& target, Vector3 to, float duration);
    static Motion Scale(Transform& target, Vector3 to, float duration);
    /// An even local move, with that many arcs of that height on the way.
    static Motion LocalJump(Transform& target, Vector3 to, float height, int jumps, float duration);

    Motion WithEase(Ease easing) const;

    Kind kind = Kind::Move;
    Ref<SceneObject> target;
    Vector3 to;
    float duration = 0;
    Ease ease = Ease::OutQuad;
    float jumpHeight = 0;
    int jumps = 0;
};

/// A sequence of motions and intervals, played once in game time, also on inactive objects. It needs no holder.
/// It ends without completing when it is killed, and when its owner or the target of a due motion is destroyed.
class Tween final : public Object {
public:
    /// An empty sequence, which starts to play in the next `Phase::Tweens`.
    static std::shared_ptr<Tween> Sequence(Transform& owner);
    /// A sequence of one motion, owned by its target.
    static std::shared_ptr<Tween> Play(const Motion& motion);
    static void KillAllOf(const Transform& owner);

    /// After all that it holds so far.
    Tween& Append(const Motion& motion);
    Tween& AppendInterval(float seconds);
    /// Together with what was appended last.
    Tween& Join(const Motion& motion);
    Tween& OnComplete(std::function<void()> callback);

    void Kill();
    bool isPlaying() const { return playing_; }

private:
    struct Step {
        Motion motion;
        double start = 0;
        std::optional<Vector3> from;
        bool done = false;
    };

    static void AdvanceAll();
    void Advance(float seconds);

    static const bool isInLoop;

    Ref<SceneObject> owner_;
    /// The owner's address, which is still needed once it is gone.
    const SceneObject* key_ = nullptr;
    std::vector<Step> steps_;
    std::function<void()> onComplete_;
    double time_ = 0;
    double length_ = 0;
    double lastStart_ = 0;
    bool playing_ = true;
};

}  // namespace runtime
