#pragma once

#include "runtime/graphics/material.h"
#include "runtime/graphics/mesh.h"
#include "runtime/ui/rect_transform.h"

namespace Engine {

/// Resets and places transforms. Scripts call these as methods of their first argument.
class TransfromExtentions {
public:
    /// Position and rotation, locally or in the world, and the local scale. Both log a null transform.
    static void ResetRPS(runtime::Transform* trans, bool resetLocal = true);
    /// The offsets and the local scale.
    static void ResetRPS(runtime::RectTransform* rectTrans);
    static void ResetParent(runtime::Transform& trans, runtime::Transform* parent);

    /// The first has the rectangle fill its parent, the second shrinks it to the parent's centre.
    /// A null parent keeps the present one.
    static void SpreadFormat(runtime::RectTransform& uiTrans, runtime::Transform* parent = nullptr);
    static void MiddleFormat(runtime::RectTransform& uiTrans, runtime::Transform* parent = nullptr);

    /// The first descendant of that name, depth first.
    static runtime::Transform* FindChildRecursive(runtime::Transform& trans, const std::string& name);
};

class MaterialAndMeshExtensions {
public:
    static constexpr const char* materialColors[] = {"_Color", "_TintColor", "_EmisColor"};

    /// Sets those of `materialColors` that the shader has.
    static void SetMaterialColor(runtime::Material& mat, runtime::Color value);
    /// A mesh without vertex colours stays as it is.
    static void SetMeshColor(runtime::Mesh& mesh, runtime::Color value);
};

}  // namespace Engine

class LuaUtil {
public:
    /// Bottom-left, top-left, top-right, bottom-right.
    static std::array<runtime::Vector3, 4> GetWorldCorners(const runtime::RectTransform& rect);
    static bool HasAudioSource(const runtime::SceneObject& go);
};
