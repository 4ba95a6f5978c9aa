#include "core/scene/transform_extensions.h"

#include "core/logging/debugger.h"
#include "runtime/audio/audio_source.h"
#include "script/override.h"

using runtime::RectTransform;
using runtime::Transform;
using runtime::Vector2;

namespace Engine {
namespace {

constexpr runtime::Vector3 one{1, 1, 1};
constexpr const char* nullTransform = "RectTransform is null";

void MoveToOriginOf(Transform& transform, Transform* parent) {
    transform.SetParent(parent);
    transform.SetLocalPosition({});
    transform.SetLocalScale(one);
}

void ClearOffsets(RectTransform& rect) {
    rect.SetOffsetMin({});
    rect.SetOffsetMax({});
}

void FitToAnchors(RectTransform& rect, Transform* parent, Vector2 min, Vector2 max) {
    if (parent) {
        MoveToOriginOf(rect, parent);
        rect.SetRotation({});
    }
    rect.SetAnchorMin(min);
    rect.SetAnchorMax(max);
    ClearOffsets(rect);
}

}  // namespace

void TransfromExtentions::ResetRPS(Transform* trans, bool resetLocal) {
    OVERRIDABLE_STATIC(ResetRPS, trans, resetLocal);
    if (!trans) return Debugger::LogError(nullTransform);
    resetLocal ? trans->SetLocalPosition({}) : trans->SetPosition({});
    resetLocal ? trans->SetLocalRotation({}) : trans->SetRotation({});
    trans->SetLocalScale(one);
}

void TransfromExtentions::ResetRPS(RectTransform* rectTrans) {
    OVERRIDABLE_STATIC(ResetRPS, rectTrans);
    if (!rectTrans) return Debugger::LogError(nullTransform);
    ClearOffsets(*rectTrans);
    rectTrans->SetLocalScale(one);
}

void TransfromExtentions::ResetParent(Transform& trans, Transform* parent) {
    OVERRIDABLE_STATIC(ResetParent, trans, parent);
    MoveToOriginOf(trans, parent);
    trans.SetLocalRotation({});
}

void TransfromExtentions::SpreadFormat(RectTransform& uiTrans, Transform* parent) {
    OVERRIDABLE_STATIC(SpreadFormat, uiTrans, parent);
    FitToAnchors(uiTrans, parent, {0, 0}, {1, 1});
}

void TransfromExtentions::MiddleFormat(RectTransform& uiTrans, Transform* parent) {
    OVERRIDABLE_STATIC(MiddleFormat, uiTrans, parent);
    FitToAnchors(uiTrans, parent, {0.5f, 0.5f}, {0.5f, 0.5f});
}

Transform* TransfromExtentions::FindChildRecursive(Transform& trans, const std::string& name) {
    OVERRIDABLE_STATIC(FindChildRecursive, trans, name);
    for (Transform* child : trans.children()) {
        if (Transform* found = child->name() == name ? child : FindChildRecursive(*child, name)) return found;
    }
    return nullptr;
}

void MaterialAndMeshExtensions::SetMaterialColor(runtime::Material& mat, runtime::Color value) {
    OVERRIDABLE_STATIC(SetMaterialColor, mat, value);
    for (const char* property : materialColors) {
        if (mat.HasProperty(property)) mat.SetColor(property, value);
    }
}

void MaterialAndMeshExtensions::SetMeshColor(runtime::Mesh& mesh, runtime::Color value) {
    OVERRIDABLE_STATIC(SetMeshColor, mesh, value);
    if (const size_t count = mesh.colors().size()) mesh.SetColors(std::vector(count, runtime::ToColor32(value)));
}

}  // namespace Engine

std::array<runtime::Vector3, 4> LuaUtil::GetWorldCorners(const RectTransform& rect) {
    OVERRIDABLE_STATIC(GetWorldCorners, rect);
    return rect.GetWorldCorners();
}

bool LuaUtil::HasAudioSource(const runtime::SceneObject& go) {
    OVERRIDABLE_STATIC(HasAudioSource, go);
    return go.GetComponent<runtime::AudioSource>() != nullptr;
}
