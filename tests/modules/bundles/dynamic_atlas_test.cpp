/*
 * Packs small generated pictures into one atlas and checks where each lands, what is saved to disk
 * and how an animated monster picks the sprites up. The packing arithmetic is tested by itself;
 * the other tests install bundles, ask a manager for its work, let loading settle and then read
 * the mapping, the log, the files or the sprite on show. The ready counter in Lua is shared by all
 * managers, so it also counts atlases built for another module.
 */
#include "bundle_fixture.h"
#include "modules/bundles/shelf_packing.h"
#include "runtime/base/json.h"
#include "runtime/graphics/sprite.h"

using namespace runtime;

namespace {

// Green has an alpha of 128, so comparing pixels also proves that packing and PNG encoding keep
// the alpha.
constexpr Color32 red{255, 0, 0, 255}, green{0, 255, 0, 128}, blue{0, 0, 255, 255}, clear{};

/// With a blue pixel at the bottom left.
std::string Picture(int width, int height, Color32 fill) {
    Texture texture(width, height, fill);
    texture.SetPixel(0, 0, blue);
    return texture.EncodeToPng();
}

class Atlas : public BundleTest {
protected:
    Atlas() {
        const std::string folder = "Hall/bundles/so_monsterimagecollect/";
        // The null entry must be passed over, and Monster_7_a stays out unless 7 is asked for.
        Install({{folder + "MonsterImageCollect.asset", R"({"class": "ImageCollection",
                      "images": ["Monster_3_a", "Monster_7_a", null, "Monster_31_b", "Monster_12_c"]})"},
                 {folder + "Monster_3_a.png", Picture(10, 20, red)},
                 {folder + "Monster_7_a.png", Picture(5, 5, red)},
                 {folder + "Monster_31_b.png", Picture(6, 8, green)},
                 {folder + "Monster_12_c.png", Picture(2, 2, red)},
                 {"Hall/bundles/monster/Monster.json", R"({"components": [{"class": "SpriteRenderer"},
                      {"class": "RuntimeSpriteReplacer", "frameAsset": "Moves", "frameRate": 20}]})"},
                 {"Hall/bundles/monster/Moves.asset", R"({"class": "FolderFrameAsset", "folders": [
                      {"folderName": "Walk", "spriteNames": ["Monster_3_a", "Monster_31_b ", "Absent"]},
                      {"folderName": "Die", "spriteNames": ["Monster_3_a", "Monster_12_c"]}]})"}});
        Lua("ready = 0 Bundles.OnSpriteMappingReady:Add(function() ready = ready + 1 end)");
    }

    /// The monster's sprite after each of some advances, which take a tenth of a second at speed 1.
    std::string Frames(int count) {
        std::string shown;
        for (int advance = 0; advance < count; ++advance) {
            // One advance moves the animation on by one picture. The first of each call gets an
            // extra frame, so Frames(4) runs 6 + 5 + 5 + 5 = 21 frames.
            RunFrames(advance == 0 ? 6 : 5);
            shown += Lua("local s = monster:GetComponent(Runtime.SpriteRenderer).sprite return s and "
                         "s.name:match('%d+') or '-'") +
                     " ";
        }
        return shown;
    }
};

}  // namespace

TEST(ShelfPacking, StartsANewRowOnlyBeyondTheLimit) {
    // Each picture takes its width plus a gap of 4. In the second case the third picture would end
    // at 4008 + 200 = 4208, so it starts a row at 120 + 4 = 124. In the third case 2050 + 2046 =
    // 4096 still fits, although the size with the last gap is 4100. A picture too wide for any row
    // still leaves the empty first row, hence y = 4.
    const std::tuple<std::vector<Vector2>, Vector2, Vector2> cases[] = {
        {{{100, 100}}, {104, 100}, {0, 0}},
        {{{2000, 100}, {2000, 120}, {200, 50}}, {4008, 174}, {0, 124}},
        {{{2046, 10}, {2046, 10}}, {4100, 10}, {2050, 0}},
        {{{5000, 10}}, {5004, 14}, {0, 4}}};
    for (const auto& [sizes, atlas, lastPlace] : cases) {
        const ShelfPacking packing = PackShelves(sizes);
        EXPECT_EQ(packing.size, atlas);
        EXPECT_EQ(packing.rects.back().min(), lastPlace);
    }
}

TEST_F(Atlas, LoadsThePicturesPacksThemAndWritesBothFiles) {
    // The 3 also brings in Monster_31_b, so three pictures are packed.
    Settle("hall:DynamicAtlasCreator('3,12')");
    EXPECT_EQ(Lua(R"(local mapping = hall.dynamicAtlasSpriteMapping local sprite = mapping.Monster_31_b
        return ready, #mapping, sprite.name, sprite.texture.name, sprite.rect.x == 14)"),
              "1 3 Monster_31_b_Atlas DynamicAtlas true");

    const auto saved = Texture::Decode(data.Read("DynamicAtlas/DynamicAtlas.png"));
    EXPECT_EQ(saved->size(), (Vector2{30, 20}));
    // The pictures start at x = 0, 14 and 24, and the width is 24 + 2 + 4 = 30. The samples hit
    // corners, the gap at x = 10 and the empty space above the second picture.
    const std::tuple<int, int, Color32> pixels[] = {{0, 0, blue},   {9, 19, red},   {10, 0, clear}, {14, 0, blue},
                                                    {19, 7, green}, {19, 8, clear}, {25, 1, red}};
    for (const auto& [x, y, color] : pixels) EXPECT_EQ(saved->GetPixel(x, y), color) << x << ", " << y;

    EXPECT_EQ(Lua(R"(local info = require("rapidjson").decode(...) local s = info.sprites[2]
        return info.atlasName, info.spriteCount, s.name, s.x == 14 and s.y == 0 and s.width == 6 and s.height == 8)",
                  {data.Read("DynamicAtlas/DynamicAtlas_info.json")}),
              "DynamicAtlas.png 3 Monster_31_b true");
}

TEST_F(Atlas, AFailedBuildLeavesTheMappingAndRaisesNothing) {
    Settle("hall:DynamicAtlasCreator('7')");
    // Nothing matches 99. The collection is already loaded, so the failure is logged within the
    // call and needs no Settle.
    Lua("hall:DynamicAtlasCreator('99')");
    EXPECT_EQ(CountLogged("没有收集到任何Sprite"), 1);

    files::Remove(data / "DynamicAtlas");
    data.Write("DynamicAtlas", "a file in the folder's place");
    Lua("hall:DynamicAtlasCreator('3')");
    EXPECT_THAT(Errors(), HasSubstr("创建动态图集目录失败"));

    // RemoveAll drops the loaded collection; without it the emptied file would not be read. The
    // count of 1 below is still the mapping built for 7.
    data.Write("635/Hall/so_monsterimagecollect.ab", "");
    Settle("hall:RemoveAll() hall:DynamicAtlasCreator('3')");
    EXPECT_EQ(CountLogged("未能获取到so_monsterimagecollect.ab"), 1);
    EXPECT_EQ(Lua("return ready, #hall.dynamicAtlasSpriteMapping"), "1 1");
}

TEST_F(Atlas, AMonsterPlaysFromAnAtlasThatComesLaterAndFromAnotherModule) {
    Settle(R"(hall:Load("monster", function(info)
            monster = info:Instantiate()
            replacer = monster:GetComponent(Shell.RuntimeSpriteReplacer)
        end))");
    EXPECT_EQ(Frames(1), "- ");
    Settle("Manager('MJ'):DynamicAtlasCreator('3,12')");
    // Walk runs 3, 31, Absent and round again. The missing picture leaves 31 on show for a second
    // advance, and the space after "Monster_31_b " does no harm.
    EXPECT_EQ(Frames(4), "31 31 3 31 ");

    Lua("replacer:PlayAnimation('Die', false)");
    EXPECT_EQ(Frames(3), "12 12 12 ");
    Lua("replacer:PlayAnimation('Walk', true) replacer:StopAnimation()");
    EXPECT_EQ(Frames(1), "12 ");
    Lua("replacer:ResumeAnimation() replacer:SetPlaySpeed(0)");
    EXPECT_EQ(Frames(2), "12 12 ");
    // Switching the object off and on restarts playback despite the speed of 0, so one advance
    // reaches Walk's second picture.
    Lua("monster:SetActive(false) monster:SetActive(true)");
    EXPECT_EQ(Frames(1), "31 ");

    Lua("monster:DestroyImmediate() hall:TriggerSpriteMappingReady() "
        "Runtime.SceneObject('Bare'):AddComponent(Shell.RuntimeSpriteReplacer)");
    EXPECT_THAT(Errors(), HasSubstr("未设置 FolderFrameAsset"));
    EXPECT_EQ(Lua("return ready"), "2");
}

TEST_F(BundleTest, ATemplateTakesItsSpriteFromTheBundleThatItDependsOn) {
    Install({{"Hall/module.json", R"({"dependencies": {"panel": ["art"]}})"},
             {"Hall/bundles/panel/Panel.json", R"({"components": [{"class": "SpriteRenderer", "sprite": "Leaf"}]})"},
             {"Hall/bundles/art/Leaf.png", Picture(7, 3, green)}});
    Settle("hall:Load('panel', function(info) panel = info:Instantiate() end)");
    // The dependency is loaded before the panel, so it is the last bundle but one. A weak pointer
    // watches the texture without keeping it alive.
    const std::weak_ptr<Texture> leaf = AssetBundle::Loaded().end()[-2]->Load<Texture>("Leaf");
    Lua("hall:RemoveAll()");
    RunFrames();
    EXPECT_EQ(Lua("return panel:GetComponent(Runtime.SpriteRenderer).sprite.texture.width"), "7");

    // The instance alone kept the texture after RemoveAll. It is released once the destruction has
    // run its frame and Lua has dropped its references.
    Lua("panel:Destroy() collectgarbage()");
    RunFrames();
    EXPECT_TRUE(leaf.expired());
}
