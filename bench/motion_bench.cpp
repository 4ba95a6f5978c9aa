/*
 * Checks that moving objects allocate nothing in a running frame, first with curve moves alone and
 * then with tweens added to them.
 */
#include "measure.h"
#include "runtime/animation/tween.h"
#include "support/sandbox.h"
#include "ui/motion/curve_move.h"

using namespace runtime;

FIGURES(MotionPerFrame) {
    Sandbox sandbox;
    const auto allocationsPerFrame = [&] {
        // The first frames after objects are added may allocate once for them, so they are not
        // counted.
        sandbox.RunFrames(5);
        return static_cast<double>(AllocationsOf([&] { sandbox.RunFrames(100); })) / 100;
    };

    for (int index = 0; index < 1000; ++index) sandbox.Add<CurveMove>().Init({}, {900, 400, 0}, 100, 0, 1);
    Report("allocations a frame, 1,000 flying objects", allocationsPerFrame(), 0);

    for (int index = 0; index < 1000; ++index) {
        Tween::Play(Motion::Move(SceneObject::Create().transform(), {900, 400, 0}, 100));
    }
    Report("allocations a frame, with 1,000 running tweens as well", allocationsPerFrame(), 0);
}
