/*
 * Spawns effects from JSON templates, lets frames pass and reads pixels, transforms and material
 * values to see what the controllers did. Sprite sheet effects draw with a shared material that
 * the test prepares first, so the same material also shows the values that the controller writes
 * into it. Other tests cover a line effect and a red flash on sprites.
 */
#include "runtime/assets/resources.h"
#include "support/effects_test.h"
#include "ui/effects/effect_controller.h"
#include "ui/effects/flash_effect.h"

using namespace runtime;

/// The camera shows 10 pixels to a unit, with the origin at (100, 50).
class SheetAndFlash : public EffectsTest {
protected:
    SheetAndFlash() { Add<Camera>().transform().SetPosition({0, 0, -10}); }

    static SceneObject& Spawn(const std::string& components) {
        return SceneObject::Instantiate(
            *ReadTemplate(R"({"components": [)" + components + "]}", "", Resources::store()));
    }

    /// Of two by two frames: red, green, blue and white.
    static std::shared_ptr<Material> Sheet() {
        auto texture = std::make_shared<Texture>(2, 2);
        // Pixel rows run from the bottom up, so red and green form the top row, and the frames
        // read from the top left as red, green, blue, white.
        texture->SetPixels(0, 0, 2, 2, {blue, white32, red, green});
        // Without smoothing a pixel keeps the pure colour of its frame, which the exact
        // comparisons need.
        texture->smooth = false;
        auto material = Resources::Load<Material>("Effects/Burst");
        material->SetMainTexture(texture);
        material->SetFloat("_Columns", 2);
        return material;
    }

    // The fields are pasted in after a comma, so they must be at least one JSON member and must
    // not end in a comma.
    static SceneObject& SpawnSheet(const std::string& fields) {
        return Spawn(R"({"class": "MeshRenderer", "mesh": "Effects/Quad", "sharedMaterial": "Effects/Burst"},
                        {"class": "EffectController", "sequenceType": 1, )" +
                     fields + "}");
    }
};

TEST_F(SheetAndFlash, ASheetStepsThroughItsFramesAndHidesUntilEnabledAgain) {
    const auto material = Sheet();
    SceneObject& effect = SpawnSheet(R"("IndexCurve": {"keys": [[0, 0], [0.75, 1]]})");
    RunFrames(6);
    // The curve climbs through the four frames in three steps of 0.25 s, and the checks come about
    // as far apart, so each meets the next frame. Black is the background, seen once the effect
    // has hidden itself.
    for (const Color32 frame : {red, green, blue, white32, black}) {
        EXPECT_EQ(PixelAt(100, 50), frame);
        RunFrames(12);
    }
    effect.SetActive(false);
    effect.SetActive(true);
    RunFrames(4);
    EXPECT_EQ(PixelAt(100, 50), red);
    EXPECT_EQ(Errors(), "");
}

TEST_F(SheetAndFlash, OneDrawSetsAllOfARandomEffectAndALoopGoesOnCycling) {
    const auto material = Sheet();
    const Transform& effect = SpawnSheet(R"("SequenceRandom": true, "Loop": true, "MinScale": 1, "MaxScale": 3,
        "MaxRoate": 90, "mySortingOrder": 7, "AlphaCurve": {"keys": [[0, 0.1], [1, 1]]})")
                                  .transform();
    // One draw from 0 to 1 is recovered from the start frame and must explain the other values
    // too: 0.5 would mean a scale of 2 and an angle of 45.
    const float draw = material->GetFloat("_StartFrame") / 999;
    EXPECT_NEAR(effect.localScale().x, 1 + 2 * draw, 0.001);
    EXPECT_NEAR(effect.localEulerAngles().z, 90 * draw, 0.05);
    EXPECT_EQ(effect.GetComponent<Renderer>()->sortingOrder, 7);

    RunSeconds(3);
    std::set<float> alphas;
    // The set keeps distinct values, so frames between two samplings add nothing. Fifty frames are
    // one second, which holds 1 / 0.05 = 20 samplings.
    for (int frame = 0; frame < 50; ++frame, RunFrames()) alphas.insert(material->GetFloat("_Alpha_Intensity"));
    EXPECT_NEAR(alphas.size(), 20, 1) << "one sampling every 0.05 s";
    EXPECT_EQ(material->GetFloat("_StartFrame"), 3);
}

TEST_F(SheetAndFlash, ALineEffectWidensItsRibbon) {
    const SceneObject& line = Spawn(R"(
        {"class": "LineRenderer", "sharedMaterial": "Effects/Bolt", "color": "#00FF00", "positions": [[-5, 0, 0], [5, 0, 0]]},
        {"class": "ParticalDepth", "order": 4},
        {"class": "EffectController", "effectType": 1, "MinScale": 2, "ScaleCurve": {"keys": [[0, 2]]}})");
    EXPECT_EQ(PixelAt(60, 65), black);
    RunFrames(3);
    // A scale of 2 times a curve value of 2 makes the ribbon 4 units wide, or 20 pixels to each
    // side of y = 50: 65 is inside and 75 outside. It starts at x = 50, so 45 stays black.
    EXPECT_EQ(PixelAt(60, 65), green);
    EXPECT_EQ(PixelAt(60, 75), black);
    EXPECT_EQ(PixelAt(45, 50), black);
    EXPECT_EQ(line.GetComponent<Renderer>()->sortingOrder, 4);
}

TEST_F(SheetAndFlash, AFlashReddensOnlyItsOwnSprite) {
    const auto spawn = [](float x) {
        SceneObject& object = Spawn(R"({"class": "SpriteRenderer", "sharedMaterial": "Effects/Flash"},
                                       {"class": "FlashEffect"})");
        object.GetComponent<SpriteRenderer>()->sprite = Sprite::Whole(std::make_shared<Texture>(100, 100, blue));
        object.transform().SetPosition({x, 0, 0});
        return object.GetComponent<FlashEffect>();
    };
    FlashEffect* flash = spawn(0);
    spawn(5);
    RunFrames();
    flash->FlashRed(0.6f);
    RunFrames(20);
    // A call during a running flash must not prolong it. If these 60 seconds counted, the sprite
    // could not be blue again ten frames after the peak.
    flash->FlashRed(60);

    const auto peak = Shot();
    EXPECT_NEAR(peak->GetPixel(100, 50).r, 0.88 * 255, 2);
    EXPECT_EQ(peak->GetPixel(150, 50), blue);
    RunFrames(10);
    EXPECT_EQ(PixelAt(100, 50), blue);

    // With no renderer to colour, the call has to pass without an error.
    Add<FlashEffect>("Without a renderer").FlashRed(1);
    RunFrames(2);
    EXPECT_EQ(Errors(), "");
}
