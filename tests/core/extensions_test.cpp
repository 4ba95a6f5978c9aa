/*
 * Checks tree walks, searches by name and path building on one small hierarchy. The fixture builds
 * it in Lua as globals: R holds A and B, which hold A1 and B1. The tests call the extensions from
 * Lua or natively on these same objects.
 */
#include "core/scene/markers.h"
#include "core/scene/object_extensions.h"
#include "support/fixtures.h"

namespace {

using runtime::SceneObject;

struct Extensions : RuntimeTest {
    Extensions() {
        Lua(R"(local new = Runtime.SceneObject
            R = new("R") A, B = new("A", R.transform), new("B", R.transform)
            A1, B1 = new("A1", A.transform), new("B1", B.transform)
            function names(list) local all = {} for i, o in ipairs(list) do all[i] = o.name end return table.concat(all, ",") end)");
    }
};

TEST_F(Extensions, WalksKeepTheirOrder) {
    // Where lists the children of an object together and then descends into the last one first, so
    // B1 precedes A1. The root is left out.
    EXPECT_EQ(Lua("return names(R:Where())"), "A,B,B1,A1");
    // Where tests every object by itself and keeps B1, while WhereTree drops the whole branch
    // below a rejected B.
    EXPECT_EQ(Lua("local f = function(o) return o ~= B end return names(R:Where(f)), names(R:WhereTree(f))"),
              "A,B1,A1 A,A1");
    // Traverse goes in the reverse order of Where, so children come before their parents.
    EXPECT_EQ(Lua("local seen = {} R:Traverse(function(o) seen[#seen + 1] = o end) return names(seen)"), "A1,B1,B,A");
    Lua("R.name, A1.name, B.name = 'x', 'x', 'x' local all = R:FindAllChild('x') assert(#all == 2 and all[1] == A1) "
        "assert(R.transform:FindAllChild('x')[2] == B.transform)");
    // The filter destroys B on its first call. B and B1 are then passed over instead of being
    // returned dead; the x is the renamed A1.
    EXPECT_EQ(Lua("return names(R:Where(function() if not B:IsNull() then B:DestroyImmediate() end return true end))"),
              "A,x");
}

TEST_F(Extensions, SearchesByNamePassOverInactiveObjects) {
    Lua(R"(assert(R:FindGameObjbyName("R") == R and R:FindFirstGameObjByPrefix("B") == B)
        B.transform:SetActiveFast(false)
        assert(not R:FindGameObjbyName("B1") and not Runtime.SceneObject.FindFirstGameObjByPrefix(nil, "B"))
        assert(R:FindGameObject("B/B1") == B1)
        R:SetActiveRecursively(false) R:SetLayerRecursively(5)
        assert(not A1.activeSelf and B1.layer == 5)
        R:SetActiveRecursively(true))");
    EXPECT_EQ(Engine::GameObjectExtensions::FindGameObject2(*SceneObject::Find("R"), "a.A1"), SceneObject::Find("A1"));
}

TEST_F(Extensions, PathsEndBelowTheGivenAncestor) {
    SceneObject &leaf = *SceneObject::Find("A1"), &root = *SceneObject::Find("R");
    EXPECT_EQ(Lua("return A1:GetHierarchy(), Shell.LFHierarchy.GetHierarchy(A1.transform, R.transform)"), "/A/A1 A/A1");
    EXPECT_EQ(LFHierarchy::GetHierarchy(root), "");
    leaf.parent()->AddComponent<GameConfig>();
    // The walk up stops below the ancestor that carries GameConfig, here A, so A1 is all that
    // remains.
    EXPECT_EQ(LFHierarchy::GetHierarchy<GameConfig>(&leaf.transform()), "A1");
    EXPECT_EQ(Lua("return A:AddComponent(Shell.FindNode):InterType()"), "GameConfig");
    EXPECT_EQ(leaf.AddComponent<FindNode>().InterType(), "");
}

}  // namespace
