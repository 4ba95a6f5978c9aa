/*
 * Checks the helpers that lay a rectangle out in its parent, called from Lua as methods of the
 * transform, and the one that recolours a mesh, called from C++. The layout steps build on each
 * other, since one rectangle goes through them all.
 */
#include "core/scene/transform_extensions.h"

#include "support/fixtures.h"

namespace {

using TransformExtensions = RuntimeTest;

TEST_F(TransformExtensions, PlaceRectanglesInTheirParent) {
    // The spread rectangle covers 100 by 100 around the frame's (10, 20), so its scale of 2 no
    // longer counts. MiddleFormat then shrinks it to that centre point. ResetRPS moves it to the
    // world's origin, and clears the size unless it is given false.
    Lua(R"(local V3 = Runtime.Vector3
        frame, rect = Runtime.SceneObject("Frame"):EnsureComponent(Runtime.RectTransform), Runtime.SceneObject("Rect"):EnsureComponent(Runtime.RectTransform)
        frame.position, rect.localScale = V3(10, 20, 0), V3(2, 2, 2)
        rect:SpreadFormat(frame)
        local corners = Shell.LuaUtil.GetWorldCorners(rect)
        assert(corners[1] == V3(-40, -30, 0) and corners[3] == V3(60, 70, 0))
        rect:MiddleFormat()
        assert(Shell.LuaUtil.GetWorldCorners(rect)[1] == V3(10, 20, 0))
        rect.sizeDelta = {5, 5}
        rect:ResetRPS(false)
        assert(rect.position == V3.zero and rect.sizeDelta.x == 5)
        rect:ResetRPS()
        assert(rect.sizeDelta.x == 0 and frame:FindChildRecursive("Rect") == rect)
        assert(not Shell.LuaUtil.HasAudioSource(rect.sceneObject))
        Runtime.Transform.ResetRPS(nil))");
    // The nil at the script's end is logged and raises no error.
    EXPECT_EQ(CountLogged("RectTransform is null"), 1);
}

TEST_F(TransformExtensions, OnlyMeshesWithColoursAreRecoloured) {
    runtime::Mesh mesh;
    mesh.SetPositions({{}, {}});
    Engine::MaterialAndMeshExtensions::SetMeshColor(mesh, runtime::white);
    EXPECT_THAT(mesh.colors(), IsEmpty());
    mesh.SetColors({{}, {}});
    // Channels are held to 0..1 before scaling: 2 gives 255, 0.2 gives 51 and -1 gives 0.
    Engine::MaterialAndMeshExtensions::SetMeshColor(mesh, {2, 0.2f, -1, 1});
    EXPECT_EQ(mesh.colors(), std::vector<runtime::Color32>(2, {255, 51, 0, 255}));
}

}  // namespace
