/*
 * Flies an object along an arched curve and checks where it is, when its callbacks run and what
 * becomes of it on arrival. Init starts a flight from a start, an end, a duration, a wait and the
 * sign of the arch. The checks then run frames or seconds and read the transform, from C++ or from
 * Lua.
 */
#include "ui/motion/curve_move.h"

#include "support/effects_test.h"

using namespace runtime;

class Flight : public RuntimeTest {
protected:
    Ref<CurveMove> coin = &Add<CurveMove>("Coin");
};

TEST_F(Flight, AScriptSendsACoinOnItsWay) {
    Lua(R"(coin = Runtime.SceneObject("Coin")
           coin:AddComponent(Shell.CurveMove):Init(Runtime.Vector3(0, 0, 0), Runtime.Vector3(9, 4, 0), 1, 0, 1))");
    // The end is at height 4, so a height above 10 can come only from the arch. By 0.6 s the coin
    // has arrived, although the duration given is 1.
    RunSeconds(0.3);
    EXPECT_EQ(Lua("return coin.transform.position.y > 10"), "true");
    RunSeconds(0.3);
    EXPECT_EQ(Lua("return coin.transform.position.x == 9, coin.transform.position.y == 4"), "true true");
}

TEST_F(Flight, TheArchFollowsItsSign) {
    // Half-way, the five points weigh 1, 4, 6, 4 and 1 sixteenths.
    const std::pair<int, float> heights[] = {{1, 50.47f}, {0, 11.25f}, {-2, -32.19f}};
    for (const auto& [sign, height] : heights) {
        coin->Init({0, 10, 0}, {400, 30, 0}, 1, 0, sign);
        EXPECT_THAT(coin->GetPoint(0.5f), IsAt(125, height));
    }
    // A time past 1 is held at the end point. NaN gives the origin, which is not the start, since
    // that lies at height 10.
    EXPECT_THAT(coin->GetPoint(2), IsAt(400, 30));
    EXPECT_THAT(coin->GetPoint(NAN), IsAt(0, 0));
}

TEST_F(Flight, ItWaitsArrivesEarlyAndCutsItsScaleChangeShort) {
    // The callbacks add the frame number instead of storing it, so a second call would spoil the
    // sums.
    int frame = 0, startedIn = 0, completedIn = 0;
    coin->Init({}, {100, 0, 0}, 2, 0.2f, 1);
    coin->AddScaleChange({}, {1, 1, 1}, Ease::Linear);
    coin->OnSatrtMove([&] { startedIn += frame; });
    coin->OnComplete([&] { completedIn += frame; });
    for (frame = 1; frame < 150; ++frame) RunFrames();
    // A wait of 0.2 s ends near frame 10, so a frame lasts 0.02 s. The flight then takes 56
    // frames, or 1.12 s of the 2 s given, and the linear scale change stops at 1.12 / 2 = 0.56.
    EXPECT_NEAR(startedIn, 10, 1);
    EXPECT_NEAR(completedIn - startedIn, 56, 2);
    EXPECT_NEAR(coin->transform().localScale().x, 0.56, 0.02);
}

TEST_F(Flight, TheArrivalKillsOnlyTheTweensAlreadyRunning) {
    // A spin that outlasts the flight, and a pop on arrival; a second pop a while after it.
    Lua(R"(coin = Runtime.SceneObject.Find("Coin")
           local flight, ends = coin:GetComponent(Shell.CurveMove), {}
           function pop(name, size)
               Runtime.Tween.Play(Runtime.Motion.Scale(coin.transform, Runtime.Vector3(size, size, size), 0.3))
                   :OnComplete(function() ends[#ends + 1] = name end)
           end
           function ended() return table.concat(ends, " ") end
           Runtime.Tween.Play(Runtime.Motion.LocalMove(coin.transform, Runtime.Vector3(0, 0, 5), 2))
               :OnComplete(function() ends[#ends + 1] = "drift" end)
           flight:OnComplete(function() pop("pop", 2) end)
           flight:Init(Runtime.Vector3(0, 0, 0), Runtime.Vector3(9, 4, 0), 0.5, 0, 1))");
    // The flight arrives after 0.5 s and ends the drift, which had 2 s to run. The pop begins in
    // the arrival callback and must survive.
    RunSeconds(1);
    EXPECT_EQ(Lua("return ended(), coin.transform.localScale.x"), "pop 2");
    Lua("pop('later', 3)");
    // This brings the total to 2.5 s, past the drift's own end, so its name would be in the list
    // by now had it lived on.
    RunSeconds(1.5);
    EXPECT_EQ(Lua("return ended(), coin.transform.localScale.x"), "pop later 3");
}

TEST_F(Flight, ItFliesAgainAfterAnArrivalAndFromItsOwnCallback) {
    coin->Init({}, {1, 0, 0}, 0, 0, 1);
    RunFrames(4);
    EXPECT_THAT(coin->transform().position(), IsAt(1, 0)) << "a flight of no time";

    coin->Init({}, {2, 0, 0}, 0.2f, 0.1f, 1);
    coin->OnComplete([&] {
        EXPECT_THAT(coin->transform().position(), IsAt(2, 0));
        // The callback must not run again for this second flight, as its check for x = 2 would
        // fail at x = 3.
        coin->Init({}, {3, 0, 0}, 0.2f, 0.1f, 1);
    });
    RunSeconds(1);
    EXPECT_THAT(coin->transform().position(), IsAt(3, 0));
}

TEST_F(Flight, AutoDestructionHidesItFirst) {
    // A negative duration arrives at once, like a duration of zero.
    coin->Init({}, {1, 0, 0}, -1, 0, 1);
    coin->AutoDestroy(true, 0.5f);
    RunFrames(4);
    EXPECT_FALSE(coin->sceneObject().activeSelf());
    RunSeconds(0.6);
    EXPECT_FALSE(coin);
}
