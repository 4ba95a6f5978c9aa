/*
 * Plays a small skeleton written as JSON and checks its poses, its events, the step sounds of a
 * boss and a red flash. The fixture stores the asset files before it loads them, then gives the
 * data to one SkeletonAnimation. Event tests let handlers append to a shared string, so one
 * comparison covers which handlers ran and in what order.
 */
#include "runtime/assets/resources.h"
#include "runtime/io/preferences.h"
#include "support/effects_test.h"
#include "ui/effects/boss_skeleton_event.h"
#include "ui/effects/skeleton_flash_effect.h"

using namespace runtime;

class Skeleton : public EffectsTest {
protected:
    // At 10 pixels to a unit the hand sits 2 units along the arm. The sprite's pivot is its top
    // left corner, so vertex 0 lies exactly on the hand. "Torn" has a bone that is its own parent,
    // which must fail to load.
    Skeleton() {
        package.Write("resources/Arm.skeleton", R"({"material": "Effects/Boss", "pixelsPerUnit": 10,
            "bones": [{"name": "arm"}, {"name": "hand", "parent": "arm", "pose": {"position": [20, 0]}}],
            "sprites": [{"bone": "hand", "rect": [0, 0, 10, 10], "pivot": [0, 1]}],
            "animations": [
              {"name": "lift", "duration": 0.2, "events": [[0, "a"], [0.2, "b"]],
               "timelines": [{"bone": "arm", "keys": [{"time": 0}, {"time": 0.1, "rotation": 90}]}]},
              {"name": "reach", "timelines": [{"bone": "hand", "keys": [{"position": [10, 0]}]}]}]})");
        package.Write("resources/Torn.skeleton", R"({"bones": [{"name": "hand", "parent": "hand"}]})");
        arm.SetData(Resources::Load<SkeletonData>("Arm"));
    }

    // The function goes through a script value and back to become a Handler. A std::function
    // cannot be compared with another, while removing a handler requires finding the one that was
    // added.
    SkeletonEventHelper::Handler Noting(const std::string& word) {
        return FromValue<SkeletonEventHelper::Handler>(ToValue(std::function<void()>([=, this] { heard += word; })));
    }

    static SceneObject& SpawnBoss() { return SceneObject::Instantiate(*Resources::Load<SceneObject>("Effects/Boss")); }

    SkeletonAnimation& arm = Add<SkeletonAnimation>("Arm");
    std::string heard;
};

TEST_F(Skeleton, BonesCarryTheirChildrenAndTracksCombine) {
    Camera& camera = Add<Camera>();
    const auto hand = [&](int frames) {
        RunFrames(frames);
        return arm.ShapeFor(camera).mesh->GetVertex(0).position;
    };
    EXPECT_THAT(hand(1), IsAt(2, 0));
    arm.Play(0, "lift", false);
    // The arm has turned by 90 degrees and carries the hand from (2, 0) to (0, 2). The animation
    // does not loop, so its last pose holds.
    EXPECT_THAT(hand(20), IsAt(0, 2));
    arm.Play(1, "reach", true);
    // Track 1 moves the hand 10 pixels further along the arm while track 0 keeps it raised: 20 +
    // 10 pixels are 3 units, now upwards.
    EXPECT_THAT(hand(1), IsAt(0, 3));

    EXPECT_THAT(ErrorOf([&] { arm.Play(0, "fly", false); }), HasSubstr("no animation 'fly'"));
    EXPECT_EQ(Resources::Load<SkeletonData>("Torn"), nullptr);
    EXPECT_THAT(Errors(), HasSubstr("the bone 'hand'"));
}

TEST_F(Skeleton, TheHelperHearsStartsEventsAndEnds) {
    auto& helper = arm.sceneObject().AddComponent<SkeletonEventHelper>();
    const auto removed = Noting("removed");
    helper.AddStartEventHandler(Noting("("));
    helper.AddStartEventHandler(removed);
    helper.RemoveStartEventHandler(removed);
    helper.AddEndEventHandler(Noting(")"));
    helper.AddCustomEventHandler("a", Noting("a"));
    helper.AddCustomEventHandler("b", Noting("b"));

    arm.Play(0, "lift", false);
    RunFrames(30);
    arm.Play(0, "lift", true);
    RunFrames(25);
    // A null handler stands for whatever the key holds, so the last run is heard without its "a".
    helper.RemoveCustomEventHandler("a", nullptr);
    helper.RemoveCustomEventHandler("unknown", nullptr);
    arm.Play(0, "lift", false);
    RunFrames(30);
    // The looping run lasts 0.5 s and passes "b" at 0.2 and 0.4, each time followed by the "a" of
    // a new round. Its closing bracket comes from the Play that replaces it.
    EXPECT_EQ(heard, "(ab)(ababa)(b)");

    // The start handler destroys the object in the middle of Play, so `arm` must not be used after
    // that call.
    helper.AddStartEventHandler(FromValue<SkeletonEventHelper::Handler>(
        ToValue(std::function<void()>([&] { arm.sceneObject().DestroyImmediate(); }))));
    arm.Play(3, "lift", true);
    RunFrames(3);
    EXPECT_EQ(Errors(), "");
}

TEST_F(Skeleton, ATemplatePairReplacesWhatCodeAddedBeforeBinding) {
    SceneObject& figure = SceneObject::Instantiate(*ReadTemplate(R"({"components": [
        {"class": "SkeletonAnimation", "data": "Arm", "animationName": "lift"},
        {"class": "SkeletonEventHelper", "handlers": [{"key": "a", "handler": [{"target": "Hit", "message": "AniDone"}]}]}
      ], "children": [{"name": "Hit", "components": [{"class": "SpriteList"}]}]})",
                                                                 "Figure", Resources::store()));
    // Added before the first frame, when the template's handlers are not bound yet. The template's
    // entry for "a" takes its place: AniDone removes the child "Hit", and nothing is heard.
    figure.GetComponent<SkeletonEventHelper>()->AddCustomEventHandler("a", Noting("replaced"));
    RunFrames(2);
    EXPECT_EQ(figure.transform().childCount(), 0);
    EXPECT_EQ(heard, "");
}

TEST_F(Skeleton, ABossStepsAudiblyUnlessSoundEffectsAreOffOrItHasBeenDisabled) {
    const auto isHeard = [&](SceneObject& boss) {
        bool playing = false;
        // Looks before each frame and remembers a hit, so a sound that ends within the 40 frames
        // still counts.
        for (int frame = 0; frame < 40; ++frame, RunFrames()) {
            playing |= boss.GetComponentInChildren<AudioSource>()->isPlaying();
        }
        return playing;
    };
    SceneObject& boss = SpawnBoss();
    // The value 1 turns sound effects off; without the key they are on.
    Preferences::SetInt("AudioEffect", 1);
    EXPECT_FALSE(isHeard(boss));
    Preferences::DeleteKey("AudioEffect");
    EXPECT_TRUE(isHeard(boss));
    boss.SetActive(false);
    boss.SetActive(true);
    EXPECT_FALSE(isHeard(boss));
}

TEST_F(Skeleton, AFlashFillsTheFigureWithRedAndFadesOut) {
    Add<Camera>().transform().SetPosition({0, 0, -10});
    Resources::Load<Material>("Effects/Boss")->SetMainTexture(std::make_shared<Texture>(1, 1, blue));
    auto& flash = *SpawnBoss().GetComponentInChildren<SkeletonFlashEffect>();
    EXPECT_EQ(PixelAt(100, 52), blue);

    flash.FlashRed(1);
    // The figure is pure blue, so its red channel is the fill alone. It starts at 0.6 and falls
    // evenly over the second; one frame of 0.02 s leaves 0.98 of it.
    EXPECT_NEAR(PixelAt(100, 52).r, 0.6 * 0.98 * 255, 2);
    RunFrames(23);
    // With the frames that the two shots take, 25 have passed: half the second, and half of 0.6.
    EXPECT_NEAR(PixelAt(100, 52).r, 0.3 * 255, 2);
    RunFrames(30);
    EXPECT_EQ(PixelAt(100, 52), blue);

    flash.FlashRed(1);
    // Ends the flash at once, where waiting would take a second.
    flash.Reset();
    EXPECT_EQ(PixelAt(100, 52), blue);
    EXPECT_EQ(Errors(), "");
}
