/*
 * Checks the helpers that pass engine objects between Lua tables and native collections, and those
 * that set transforms and animation times. The fixture puts two objects, a and b, into Lua globals
 * without booting the shell; tests of the table and collection helpers boot it themselves, because
 * the table helper refuses to work without a running module. Destroyed objects come up throughout:
 * they must read as nil, be ignored as targets, or drop out of a converted table.
 */
#include "support/fixtures.h"

class LuaSwapTest : public ShellTest {
protected:
    LuaSwapTest() { Lua("Swap, a, b = QX.LuaSwap, Runtime.SceneObject('A'), Runtime.SceneObject('B')"); }
};

TEST_F(LuaSwapTest, TablesKeepPlacesAndNeedARunningModule) {
    EXPECT_THAT(LuaError("Swap.GetLuaTableFromAObject({})"), HasSubstr("no module is running"));
    Boot();
    // The destroyed object leaves a hole at 2 rather than moving B up, so indexes still match the
    // input.
    EXPECT_EQ(Lua(R"(local gone = Runtime.SceneObject("Gone") gone:DestroyImmediate()
        local t = Swap.GetLuaTableFromAObject({a, gone, b})
        return t[1].name, t[2] == nil, t[3].name, #Swap.GetLuaTableFromAObject({}))"),
              "A true B 0");
    // The child b also has a collider but is inactive, so only a's own is returned.
    EXPECT_EQ(Lua(R"(b.transform:SetParent(a.transform)
        local box = a:AddComponent(Runtime.BoxCollider) b:AddComponent(Runtime.BoxCollider) b:SetActive(false)
        local boxes, skin = Swap.GetLuaTableFromBoxColliderObjects(a), a:AddComponent(Runtime.SkinnedMeshRenderer)
        return #boxes, boxes[1] == box, Swap.GetLuaTableFromSkinnedMeshRendererObjects({skin})[1] == skin)"),
              "1 true true");
    EXPECT_THAT(LuaError("Swap.GetLuaTableFromSkinnedMeshRendererObjects({a.transform})"), HasSubstr("expected"));
}

TEST_F(LuaSwapTest, CollectionsTakeOnlyThePairsKeyedByEngineObjects) {
    Boot();
    // Of the keys 1, "name" and a, only the last is an engine object. Its value b is therefore all
    // that the list and the dictionary receive.
    EXPECT_EQ(Lua(R"(local mixed = {a, name = a, [a] = b}
        local list = Swap.GetListObjectFromLuaTable(mixed)
        dictionary = Swap.GetDictionaryObjectFromLuaTable(mixed)
        return #list, Swap.GetLuaTableFromListObject(list)[1].name, #dictionary, Swap.GetLuaTableFromDtyObject(dictionary)[a].name)"),
              "1 B 1 B");
    // The list alone keeps the new texture alive through the collection. Destroying a removes both
    // dictionary entries from view: one has a as its key, the other has a's transform as its
    // value.
    EXPECT_EQ(Lua(R"(dictionary[b] = a.transform
        local list = Swap.NewList() list[1] = Runtime.Texture(3, 3) collectgarbage()
        a:DestroyImmediate()
        return list[1].width, dictionary[b] == nil, next(Swap.GetLuaTableFromDtyObject(dictionary)) == nil)"),
              "3 true true");
}

TEST_F(LuaSwapTest, SettersTellWorldFromLocalAndIgnoreAMissingTarget) {
    // The parent is moved and turned so that world and local values differ. A local x of 40 would
    // be about 10 + 40 * 0.87 = 44.6 in the world, and a local angle of 40 would be 70, so a
    // setter using the wrong space fails.
    Lua(R"(b.transform:SetParent(a.transform) Swap.SetGameObjPos(a, 10, 0, 0) Swap.SetGameObjEulerAngles(a, 0, 0, 30)
        V, Q = Runtime.Vector3, Runtime.Quaternion.Euler(Runtime.Vector3(0, 0, 40))
        function Round(x) return math.floor(x + 0.5) end)");
    // EulerAnglesV3 sets the local angles, unlike EulerAngles, which sets those of the world.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"Pos", "40, 0, 0", "position.x"},
        {"PosV3", "V(40, 0, 0)", "position.x"},
        {"LocalPos", "40, 0, 0", "localPosition.x"},
        {"LocalPosV3", "V(40, 0, 0)", "localPosition.x"},
        {"EulerAngles", "0, 0, 40", "eulerAngles.z"},
        {"EulerAnglesV3", "V(0, 0, 40)", "localEulerAngles.z"},
        {"Rotation", "0, 0, 40", "eulerAngles.z"},
        {"LocalRotation", "0, 0, 40", "localEulerAngles.z"},
        {"RotationQua", "Q", "eulerAngles.z"},
        {"LocalRotationQua", "Q", "localEulerAngles.z"}};
    Lua("gone = Runtime.SceneObject('Gone') goneTransform = gone.transform gone:DestroyImmediate()");
    for (const auto& [ending, arguments, result] : cases) {
        for (const auto& [kind, target, gone] :
             {std::tuple("SetGameObj", "b", "gone"), std::tuple("SetTransObj", "b.transform", "goneTransform")}) {
            const auto call = [&, kind = kind](const char* on) {
                return "Swap." + (kind + ending) + "(" + on + ", " + arguments + ") ";
            };
            // Resets b before each case, or the 40 left by the previous setter could hide one that
            // does nothing.
            Lua("b.transform.localPosition, b.transform.localEulerAngles = V(0, 0, 0), V(0, 0, 0)");
            // The calls on the destroyed target and on nil come after the real one; they must
            // neither raise an error nor disturb b.
            EXPECT_EQ(Lua(call(target) + call(gone) + call("nil") + "return Round(b.transform." + result + ")"), "40")
                << kind << ending;
        }
    }
    EXPECT_EQ(Lua("return Swap.IsNull(gone), Swap.IsNull(nil), Swap.IsNull(a), Swap.FromObjectToGameObject(a) == a"),
              "true true false true");
    EXPECT_THAT(LuaError("Swap.FromObjectToGameObject(a.transform)"), HasSubstr("expected"));
    // The byte C3 opens a two-byte UTF-8 character, but b cannot complete it, so it becomes "?"
    // and b is kept. The raw literal leaves the escape to Lua, which reads exactly two hex digits.
    EXPECT_EQ(Lua(R"(return table.concat(Swap.ByteArrToCharArr("a\xC3b"), "|"), Swap.GetNetWorkState())"), "a|?|b 2");
}

TEST_F(LuaSwapTest, AnAnimationPlaysOnFromTheTimeThatIsSet) {
    // The clip moves from 0 to 100 in 2 seconds. One frame of 0.02 takes the time from 0.98 to 1,
    // halfway, which gives x = 50.
    Lua(R"(animation = a:AddComponent(Runtime.Animation)
        animation.clips = {{name = "Slide", keys = {{time = 0}, {time = 2, position = {100, 0, 0}}}}}
        animation:Play("Slide") Swap.SetAnimationTime(animation, "Slide", 0.98))");
    RunFrames();
    EXPECT_NEAR(runtime::SceneObject::Find("A")->transform().position().x, 50, 0.01);
    // 1 + 1.1 seconds is past the end: the object stays at the last key, playing stops and the
    // time returns to 0.
    RunSeconds(1.1);
    EXPECT_EQ(Lua("return a.transform.position.x == 100, animation.isPlaying, Swap.GetAnimation(animation, "
                  "'Slide').time == 0"),
              "true false true");
    EXPECT_EQ(
        Lua("return Swap.HasAnim(animation, 'Slide'), Swap.HasAnim(animation, 'Jump'), Swap.HasAnim(nil, 'Slide')"),
        "true false false");
    // Asking about an unknown clip gives false, but setting its time is an error.
    EXPECT_THAT(LuaError("Swap.SetAnimationTime(animation, 'Jump', 1)"), HasSubstr("no animation 'Jump'"));
}
