#include "ui/adaptation/engine_extend.h"

#include <algorithm>
#include <sstream>

#include "runtime/graphics/light.h"
#include "runtime/scene/layers.h"
#include "runtime/ui/image.h"
#include "runtime/ui/scroll_view.h"
#include "runtime/ui/text.h"
#include "script/override.h"
#include "ui/required.h"

using namespace runtime;

void EngineExtend::SetLayer(Transform* root, int layer) {
    OVERRIDABLE_STATIC(SetLayer, root, layer);
    if (!root) return;
    for (Transform* child : root->children()) SetLayer(child, layer);
    root->sceneObject().SetLayer(layer);
}

void EngineExtend::EX_SetLayer(SceneObject* obj, const std::string& layerName, bool bSetAllChild, bool bComplete) {
    OVERRIDABLE_STATIC(EX_SetLayer, obj, layerName, bSetAllChild, bComplete);
    if (!obj) return;
    const int layer = Layers::NumberOf(layerName);
    if (layer < 0) throw std::invalid_argument("there is no layer '" + layerName + "'");
    EX_SetLayer(obj, layer, bSetAllChild, bComplete);
}

void EngineExtend::EX_SetLayer(SceneObject* obj, int layer, bool bSetAllChild, bool bComplete) {
    OVERRIDABLE_STATIC(EX_SetLayer, obj, layer, bSetAllChild, bComplete);
    if (!obj || (obj->layer() == layer && !bComplete)) return;
    obj->SetLayer(layer);
    if (bSetAllChild) SetLayer(&obj->transform(), layer);
}

void EngineExtend::EX_SetActiveLayer(Transform* tran, int layer) {
    OVERRIDABLE_STATIC(EX_SetActiveLayer, tran, layer);
    if (!tran || !tran->sceneObject().activeSelf()) return;
    tran->sceneObject().SetLayer(layer);
    for (Transform* child : tran->children()) EX_SetActiveLayer(child, layer);
}

void EngineExtend::Ex_SetLightCullingMask(SceneObject* obj, const std::string& layerName) {
    OVERRIDABLE_STATIC(Ex_SetLightCullingMask, obj, layerName);
    if (!obj) return;
    int mask = 0;
    std::istringstream names(layerName);
    for (std::string name; std::getline(names, name, '|');) {
        if (!name.empty()) mask |= 1 << (Layers::NumberOf(name) & 31);
    }
    if (auto* own = obj->GetComponent<Light>()) own->cullingMask = mask;
    for (Light* light : obj->GetComponentsInChildren<Light>()) light->cullingMask = mask;
}

void EngineExtend::EX_HideChild(Transform* trans, int count) {
    OVERRIDABLE_STATIC(EX_HideChild, trans, count);
    if (!trans) return;
    for (int index = std::max(count, 0); index < trans->childCount(); ++index)
        trans->GetChild(index).sceneObject().SetActive(false);
}

void EngineExtend::EX_ShowLeftFirst(Transform* tran, int nSelectIndex, std::function<void()> action) {
    OVERRIDABLE_STATIC(EX_ShowLeftFirst, tran, nSelectIndex, action);
    if (!tran || !tran->parent() || !tran->parent()->GetComponent<ScrollView>() || tran->childCount() < nSelectIndex)
        return;
    int selected = -1, following = 0;
    for (int index = 0; index < tran->childCount(); ++index) {
        if (tran->GetChild(index).sceneObject().activeSelf()) ++(index <= nSelectIndex ? selected : following);
    }
    if (selected < 0) return;

    const auto& grid = Required(tran->GetComponent<GridLayoutGroup>(), "the content's GridLayoutGroup");
    const float view = RectTransform::Of(tran->parent()->sceneObject()).size().x;
    RectTransform& content = RectTransform::Of(tran->sceneObject());
    const Vector2 half = content.size() * 0.5f;
    const float pitch = grid.cellSize().x + grid.spacing().x;
    const bool restFits = pitch != 0 && following < std::trunc(view / pitch);
    content.SetAnchoredPosition({restFits ? view - half.x : half.x - pitch * selected, -half.y});
    if (action) action();
}

void EngineExtend::EX_AdjustHight(GridLayoutGroup* group, float height, int x, int y, int curCount, int Index) {
    OVERRIDABLE_STATIC(EX_AdjustHight, group, height, x, y, curCount, Index);
    if (!group || x < 1 || y < 1 || curCount < 1) return;
    const int64_t visible = int64_t{x} * y;
    const int64_t wanted = int64_t{Index} + 1 - visible;
    const float skipped = wanted < 0 ? 0 : std::min<int64_t>(wanted, group->transform().childCount() - 1);

    const bool sideways = group->startAxis() == Axis::Vertical;
    const Axis axis = sideways ? Axis::Horizontal : Axis::Vertical;
    const float cell = Along(group->cellSize(), axis);
    const float lines = std::ceil(static_cast<float>(curCount) / (sideways ? y : x));
    const float length = visible < curCount ? lines * (cell + Along(group->spacing(), axis)) + 5 : height;

    RectTransform& content = RectTransform::Of(group->sceneObject());
    Vector2 size = content.sizeDelta();
    Along(size, axis) = length;
    content.SetSizeDelta(size);
    const float shift = (length - height) * 0.5f - cell * skipped;
    content.SetAnchoredPosition(sideways ? Vector2{shift, 0} : Vector2{0, -shift});
    if (auto* view = EX_GetComponentInParent<ScrollView>(&group->sceneObject(), true)) view->StopMovement();
}

void EngineExtend::EX_AdjustHight(GridLayoutGroup* group, float height, int mainCount_x, int mainCount_y,
                                  int curCount) {
    OVERRIDABLE_STATIC(EX_AdjustHight, group, height, mainCount_x, mainCount_y, curCount);
    EX_AdjustHight(group, height, mainCount_x, mainCount_y, curCount, 0);
}

void EngineExtend::EX_AdjustHight(GridLayoutGroup* group, float height, int mainCount_x, int mainCount_y) {
    OVERRIDABLE_STATIC(EX_AdjustHight, group, height, mainCount_x, mainCount_y);
    if (group) EX_AdjustHight(group, height, mainCount_x, mainCount_y, group->transform().childCount());
}

Component* EngineExtend::EX_GetComponentInParent(SceneObject* obj, bool containSelf, const ClassInfo& type) {
    OVERRIDABLE_STATIC(EX_GetComponentInParent, obj, containSelf, type);
    const SceneObject* first = obj && !containSelf ? obj->parent() : obj;
    return first ? first->GetComponentInParent(type) : nullptr;
}

Component* EngineExtend::EX_GetOrAddComponent(SceneObject* go, const ClassInfo& type) {
    OVERRIDABLE_STATIC(EX_GetOrAddComponent, go, type);
    if (!go) return nullptr;
    Component* existing = go->GetComponent(type);
    return existing ? existing : &go->AddComponent(type);
}

void EngineExtend::InitTypeName() {
    OVERRIDABLE_STATIC(InitTypeName);
    for (const ClassInfo* type : {RectTransform::description, Image::description, Text::description}) {
        if (!dicType.emplace(type->ShortName(), type).second)
            throw std::invalid_argument("the type name '" + type->ShortName() + "' is already known");
    }
}
