/*
 * Exercises rows of digit sprites, a cooldown, a polygon and a sprite downloader, mostly by
 * letting time pass and reading the result. The digit tests share a row with two slots inside a
 * parent rect, because one animation moves and removes that parent. Sprites are told apart by name
 * or by width, not by how they look.
 */
#include "support/effects_test.h"
#include "support/http_server.h"
#include "support/user.h"
#include "ui/widgets/download_sprite_from_url.h"
#include "ui/widgets/skill_coun_dwon_ctrl.h"
#include "ui/widgets/sprite_list.h"
#include "ui/widgets/ui_polygon.h"

using namespace runtime;

using SmallWidgets = EffectsTest;

class Digits : public EffectsTest {
protected:
    Digits() {
        for (const char character : std::string("0123456789+-")) {
            const std::string key(1, character);
            sprites[key] = Sprite::Whole(Texture::White());
            // All sprites share one white texture, so the name is what lets Shown() tell a 7 from
            // a 1.
            sprites[key]->SetName(key);
        }
        RectTransform& rect = PlaceRect({0, 0, 10, 10}, &PlaceRect({0, 0, 10, 10}));
        for (int slot = 0; slot < 2; ++slot) Place<Image>({0, 0, 10, 10}, &rect);
        row = &rect.sceneObject().AddComponent<SpriteList>();
    }

    std::string Shown() const {
        std::string shown;
        for (const Image* slot : row->sceneObject().GetComponentsInChildren<Image>()) {
            shown += slot->enabled() ? slot->sprite()->name() : "_";
        }
        return shown;
    }
    Vector3 PlaceOf(int slot) const {
        return RectTransform::Of(row->transform().GetChild(slot).sceneObject()).anchoredPosition3D();
    }

    SpriteList::Sprites sprites;
    // A Ref turns false once its object is destroyed, which is how the tests see that the row has
    // gone.
    Ref<SpriteList> row;
};

TEST_F(Digits, ARowGrowsShrinksAndAligns) {
    using enum SpriteList::EmListType;
    row->Init();
    row->m_v2StartPos = {100, 5};
    // Four digits 30 apart span 90. Left starts at 100, Center half the span before it at 55, and
    // Right the whole span before it at 10.
    for (const auto& [type, first] : {std::pair(Left, 100.0f), {Center, 55.0f}, {Right, 10.0f}}) {
        row->m_emListType = type;
        row->SetNum(1200, sprites, 30);
        EXPECT_THAT(PlaceOf(0), IsAt(first, 5));
        EXPECT_THAT(PlaceOf(3), IsAt(first + 90, 5));
    }
    EXPECT_EQ(Shown(), "1200");
    Lua("local row, seven = ... row:SetNum(7, {['7'] = seven}, 30)", {row.get(), sprites["7"]});
    // The row does not shrink to one slot; the three unused ones are disabled and wait for a
    // longer number.
    EXPECT_EQ(Shown(), "7___");
    row->SetNumEx(0, sprites);
    EXPECT_EQ(Shown(), "+0__");

    EXPECT_THROW(row->SetNum(-1, sprites, 30), std::invalid_argument);
    // "+1000" needs five slots and the row has four. SetNumEx refuses instead of adding one, and a
    // refused number leaves the old one showing.
    EXPECT_THROW(row->SetNumEx(1000, sprites), std::invalid_argument);
    EXPECT_EQ(Shown(), "+0__");

    for (int slot = 4; slot < 11; ++slot) Place<Image>({0, 0, 10, 10}, row.get());
    // Init has to run again before the row counts the seven new slots. The 11 are just enough for
    // the sign and ten digits of INT32_MIN, whose positive counterpart does not fit in 32 bits.
    row->Init();
    row->SetNumEx(INT32_MIN, sprites);
    EXPECT_EQ(Shown(), "-2147483648");
}

TEST_F(Digits, HopInTurnTwiceAndARestartForgetsTheOldCallback) {
    int calls = 0;
    row->SetNum(42, sprites, 20);
    row->ShowAni2([] { ADD_FAILURE(); });
    // Restarting replaces the callback, so the first one would fail the test if it were still
    // called.
    row->ShowAni2([&] { ++calls; });
    RunFrames(47);
    // Two digits 20 apart around 0 stand at -10 and 10. The first is down again while the second
    // is at the top of its hop.
    EXPECT_THAT(PlaceOf(0), IsAt(-10, 0));
    EXPECT_NEAR(PlaceOf(1).y, 20, 0.2);
    RunFrames(66);
    EXPECT_EQ(calls, 0);
    RunFrames(4);
    EXPECT_EQ(calls, 1);

    row->ShowAni2([] { ADD_FAILURE(); });
    row->StopAni2();
    // Longer than the whole animation, which ends within 117 frames, so a callback that survived
    // the stop would show up.
    RunSeconds(3);
}

TEST_F(Digits, PopUpFloatAwayAndVanish) {
    const float y = row->transform().position().y;
    row->ShowAni1();
    RunSeconds(0.5);
    EXPECT_NEAR(row->transform().position().y, y + 5, 0.01);
    EXPECT_THAT(row->transform().localScale(), IsAt(1, 1));
    RunSeconds(0.7);
    EXPECT_FALSE(row);
}

TEST_F(Digits, LiftTheirParentAndRemoveIt) {
    // Taken first, because the row is destroyed together with its parent and could not be asked
    // afterwards.
    const Ref parent(row->sceneObject().parent());
    Lua("local row = ... row:StartRoutine(row:MoveAndHide())", {row.get()});
    RunSeconds(3.04);
    EXPECT_THAT(parent->transform().localPosition(), IsAt(0, 100));
    RunSeconds(0.2);
    EXPECT_FALSE(parent);
    EXPECT_EQ(Errors(), "");
}

TEST_F(SmallWidgets, ACooldownRunsOncePausesAndResumes) {
    Image& image = Place<Image>({0, 0, 10, 10});
    auto& cooldown = image.sceneObject().AddComponent<SkillCounDwonCtrl>();
    const auto fillAfter = [&](double seconds) {
        RunSeconds(seconds);
        return image.fillAmount();
    };
    EXPECT_EQ(image.fillAmount(), 0);
    cooldown.SetCD(10, 10);
    cooldown.SetStartCD(true);
    // A second start must neither restart the countdown nor run it twice as fast: after 2 of 10
    // seconds 0.8 is left.
    cooldown.SetStartCD(true);
    EXPECT_NEAR(fillAfter(2), 0.8, 0.01);
    cooldown.SetGamePause(true);
    EXPECT_NEAR(fillAfter(2), 0.8, 0.01);
    cooldown.SetGamePause(false);
    cooldown.SetEnabled(false);
    EXPECT_NEAR(fillAfter(2), 0.8, 0.01);
    cooldown.SetEnabled(true);
    cooldown.SetTimeSpeed(2);
    // At double speed 2 seconds take away 4, so 0.8 falls to 0.4. The next 3 seconds take more
    // than is left, and the fill stops at 0.
    EXPECT_NEAR(fillAfter(2), 0.4, 0.02);
    EXPECT_EQ(fillAfter(3), 0);

    cooldown.SetCD(10, 10);
    cooldown.SetEnabled(false);
    cooldown.SetEnabled(true);
    EXPECT_EQ(fillAfter(1), 0) << "a finished countdown does not start by itself";
}

TEST_F(SmallWidgets, APolygonReachesEachCornerByItsValue) {
    auto& polygon = Place<UIPolygon>({0, 0, 200, 100});
    Canvas::UpdateAll();
    // The corners are 50 from the centre at (100, 50), with one pointing right to x = 150. The
    // flat top lies about 43 above the centre, so y = 96 is outside.
    EXPECT_EQ(PixelAt(145, 50), white32) << "a hexagon, though first built before it knew its size";
    EXPECT_EQ(PixelAt(100, 96), black);

    Lua("polygon = ... polygon.rotation = 0 polygon:DrawPolygon({1, 1, 0.4, 1})", {&polygon});
    EXPECT_EQ(PixelAt(55, 50), white32);
    // The third corner points right and reaches 0.4 * 50 = 20, up to x = 120.
    EXPECT_EQ(PixelAt(125, 50), black);
    for (const char* none : {"{}", "0", "2000000000"}) {
        EXPECT_THAT(LuaError(std::string("polygon:DrawPolygon(") + none + ")"), HasSubstr("corners"));
    }
    // The first value is repeated at the end to close the ring, and the three refused calls have
    // changed nothing.
    EXPECT_THAT(polygon.VerticesDistances, ElementsAre(1, 1, 0.4f, 1, 1));
    // Setting a field from a script does not redraw by itself, hence the explicit call. Without
    // the fill a point near the centre is empty.
    Lua("polygon.fill = false polygon:SetVerticesDirty()");
    EXPECT_EQ(PixelAt(90, 52), black);

    Add<RadarTest>().uiPolygon = &polygon;
    RunFrames();
    const std::vector<float> fixed = polygon.VerticesDistances;
    EXPECT_EQ(fixed.back(), 0.92f);
    User(*this).Click({5, 5});
    EXPECT_NE(polygon.VerticesDistances, fixed);
}

TEST_F(SmallWidgets, EachDownloadReachesItsOwnImageAndIsKept) {
    const HttpServer server([](const HttpServer::Request& request) -> HttpServer::Reply {
        if (request.target == "/missing") return {"", 404};
        if (request.target == "/text") return {"no picture"};
        // A path such as "/3" yields a picture 3 pixels wide, so a sprite's width tells which
        // request it came from.
        return {Texture(std::stoi(request.target.substr(1)), 1).EncodeToPng()};
    });
    auto& loader = Add<DownloadSpriteFromURL>();
    Image &one = Add<Image>(), &two = Add<Image>(), &gone = Add<Image>();
    loader.LoadSprite(server.Url("/3"), &gone);
    loader.LoadSprite(server.Url("/1"), &one);
    loader.LoadSprite(server.Url("/2"), &two);
    // Its download is still under way; the answer must be dropped without an error and without
    // disturbing the other two.
    gone.DestroyImmediate();
    RunUntil([&] { return one.sprite() && two.sprite(); });
    EXPECT_EQ(one.sprite()->rect().width, 1);
    EXPECT_EQ(two.sprite()->rect().width, 2);
    EXPECT_EQ(Errors(), "");

    loader.LoadSprite(server.Url("/missing"), &one);
    loader.LoadSprite(server.Url("/text"), &one);
    // Each failure logs one line, and the image keeps the sprite that it had.
    RunUntil([&] { return std::ranges::count(Errors(), '\n') == 2; });
    EXPECT_THAT(Errors(), HasSubstr("404"));
    EXPECT_EQ(one.sprite()->rect().width, 1);

    loader.sceneObject().SetActive(false);
    loader.LoadSprite(server.Url("/2"), &one);
    // No frame runs after the call and the loader is inactive, so the sprite can come only from
    // what was kept of the earlier download.
    EXPECT_EQ(one.sprite(), two.sprite());
}
