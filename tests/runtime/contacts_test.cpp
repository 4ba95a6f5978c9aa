#include "runtime/physics/box_collider.h"
#include "support/fixtures.h"

using namespace runtime;

namespace {

using Contacts = RuntimeTest;

TEST_F(Contacts, FollowTheTurnedBoxesAndNotTheirBounds) {
    auto& fixed = Add<BoxCollider>();
    auto& turned = Add<BoxCollider>();
    turned.transform().SetLocalEulerAngles({0, 0, 45});
    const std::pair<Vector3, bool> cases[] = {{{1.15f, 0, 0}, true},    {{1.25f, 0, 0}, false}, {{0.8f, 0.8f, 0}, true},
                                              {{0.9f, 0.9f, 0}, false}, {{0, 0, 1.1f}, false},  {{NAN, 0, 0}, false}};
    for (const auto& [place, touches] : cases) {
        turned.transform().SetPosition(place);
        EXPECT_EQ(PenetrationOf(fixed.worldBox(), turned.worldBox()).has_value(), touches) << place.x;
    }
}

TEST_F(Contacts, ReachTheScriptsAsEnterStayAndExit) {
    Lua(R"lua(
        heard = ""
        local function Note(what) return function() heard = heard .. what end end
        ball, wall = Runtime.SceneObject("Ball"), Runtime.SceneObject("Wall")
        ball:AddComponent(Runtime.BoxCollider)
        box = wall:AddComponent(Runtime.BoxCollider)
        wall.transform.position = {0.75, 0, 0}
        ball:AddComponent(Shell.CollisionCheck):SetCallBack(function(contact) first = contact end, Note("s"), Note("x"))
        ball:AddComponent(Shell.TriggerCheck):SetCallBack(Note("E"), function(other) other.sceneObject:Destroy() end, Note("X"))
    )lua");
    RunFrames(3);
    EXPECT_EQ(Lua("return heard, first.collider.name, first.normal.x == -1, first.depth == 0.25"), "ss Wall true true");
    Lua("box.isTrigger = true");
    RunFrames(5);
    EXPECT_EQ(Lua("return heard"), "ssxEX");
    EXPECT_EQ(Errors(), "");
}

}  // namespace
