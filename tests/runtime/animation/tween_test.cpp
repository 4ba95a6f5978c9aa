#include "runtime/animation/tween.h"

#include "runtime/animation/curve.h"
#include "support/effects_test.h"

using namespace runtime;

using Tweens = RuntimeTest;

TEST(Ease, EveryKindRunsFromZeroToOneWithoutAJump) {
    for (int kind = 0; kind <= static_cast<int>(Ease::InOutBounce); ++kind) {
        const auto at = [&](int step) { return Eased(static_cast<Ease>(kind), static_cast<float>(step) / 2000); };
        EXPECT_EQ(at(0), 0);
        EXPECT_EQ(at(2000), 1);
        for (int step = 0; step < 2000; ++step) ASSERT_NEAR(at(step), at(step + 1), 0.04) << kind << " at " << step;
    }
    EXPECT_FLOAT_EQ(Eased(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Eased(Ease::InOutQuad, 0.75f), 0.875f);
    EXPECT_NEAR(Eased(Ease::OutBounce, 1.5f / 2.75f), 0.75f, 1e-4);
    EXPECT_GT(Eased(Ease::OutBack, 0.7f), 1);
    EXPECT_EQ(Eased(static_cast<Ease>(99), 0.25f), 0.25f);
}

TEST(Curves, GoStraightFromKeyToKeyUnlessSlopesBendThem) {
    const AnimationCurve straight{{{1, 10}, {3, 20}}}, bent{{{0, 0, 0, 0}, {2, 1, 0, 0}}};
    EXPECT_EQ(straight.Evaluate(0), 10);
    EXPECT_EQ(straight.Evaluate(1.5f), 12.5f);
    EXPECT_EQ(straight.Evaluate(9), 20);
    EXPECT_FLOAT_EQ(bent.Evaluate(0.5f), 0.15625f);
    EXPECT_EQ(AnimationCurve().Evaluate(NAN), 0);
}

TEST_F(Tweens, ASequencePlaysItsStepsInTurnEachFromWhereTheLastEnded) {
    Transform& box = SceneObject::Create("Box").transform();
    Lua(R"(local box, Motion = ..., Runtime.Motion
           Runtime.Tween.Sequence(box):AppendInterval(0.2)
             :Append(Motion.Move(box, {8, 0, 0}, 0.4)):Join(Motion.Scale(box, {3, 3, 3}, 0.2))
             :Append(Motion.LocalJump(box, {10, 0, 0}, 5, 1, 0.4))
             :OnComplete(function() done = (done or 0) + 1 end))",
        {&box});
    RunFrames(10);
    EXPECT_THAT(box.position(), IsAt(0, 0));
    RunFrames(10);
    EXPECT_THAT(box.position(), IsAt(6, 0));
    EXPECT_THAT(box.localScale(), IsAt(3, 3, 3));
    RunFrames(20);
    EXPECT_THAT(box.position(), IsAt(9, 5));
    EXPECT_EQ(Lua("return done == nil"), "true");
    RunFrames(20);
    EXPECT_THAT(box.position(), IsAt(10, 0));
    EXPECT_EQ(Lua("return done"), "1");
}

TEST_F(Tweens, EndQuietlyWhenKilledOrWhenTheirTargetGoes) {
    int completed = 0;
    const auto play = [&](Transform& owner, Transform& target) {
        Tween::Sequence(owner)->Append(Motion::Move(target, {1, 1, 1}, 0.1f)).OnComplete([&] { ++completed; });
    };
    Transform &killed = SceneObject::Create().transform(), &gone = SceneObject::Create().transform();
    Transform& spared = SceneObject::Create().transform();
    play(killed, killed);
    play(killed, killed);
    play(gone, gone);
    play(spared, gone);
    play(spared, spared);
    Tween::KillAllOf(killed);
    gone.sceneObject().Destroy();
    RunFrames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(killed.position(), IsAt(0, 0));
    EXPECT_EQ(Errors(), "");
}

TEST_F(Tweens, ACallbackMayStartOthersAndFail) {
    Transform& box = SceneObject::Create().transform();
    Tween::Sequence(box)->OnComplete([&] {
        for (int count = 0; count < 100; ++count) Tween::Play(Motion::MoveY(box, 7, 0));
        throw std::runtime_error("broken");
    });
    RunFrames(3);
    EXPECT_THAT(box.position(), IsAt(0, 7));
    EXPECT_EQ(CountLogged("broken"), 1);
}
