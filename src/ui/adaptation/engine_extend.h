#pragma once

#include <map>

#include "runtime/ui/layout_groups.h"

/// Helpers on scene objects, transforms and grids. A null subject is nothing to do.
class EngineExtend {
public:
    /// The root and everything below it.
    static void SetLayer(runtime::Transform* root, int layer);
    /// Below an object that has the layer already, nothing changes unless `bComplete` is set. An unknown name throws.
    static void EX_SetLayer(runtime::SceneObject* obj, const std::string& layerName, bool bSetAllChild = true,
                            bool bComplete = false);
    static void EX_SetLayer(runtime::SceneObject* obj, int layer, bool bSetAllChild = true, bool bComplete = false);
    /// Leaves out the inactive branches.
    static void EX_SetActiveLayer(runtime::Transform* tran, int layer);
    /// For the lights on the object and its active descendants. The names are joined by "|".
    static void Ex_SetLightCullingMask(runtime::SceneObject* obj, const std::string& layerName);

    /// Deactivates all but the first `count` children.
    static void EX_HideChild(runtime::Transform* trans, int count);
    /// Brings a cell of a horizontal grid to the left edge of the scroll view around it, as far as the grid reaches.
    static void EX_ShowLeftFirst(runtime::Transform* tran, int nSelectIndex, std::function<void()> action = nullptr);
    /// Sizes a grid for `curCount` cells and scrolls to one. The view is `height` long and shows `x` by `y` cells.
    /// A count below 1 changes nothing.
    static void EX_AdjustHight(runtime::GridLayoutGroup* group, float height, int x, int y, int curCount, int Index);
    static void EX_AdjustHight(runtime::GridLayoutGroup* group, float height, int mainCount_x, int mainCount_y,
                               int curCount);
    static void EX_AdjustHight(runtime::GridLayoutGroup* group, float height, int mainCount_x, int mainCount_y);

    template <class T>
    static T* EX_GetComponentInParent(runtime::SceneObject* obj, bool containSelf) {
        return dynamic_cast<T*>(EX_GetComponentInParent(obj, containSelf, *T::description));
    }
    template <class T>
    static T* EX_GetOrAddComponent(runtime::SceneObject* go) {
        return dynamic_cast<T*>(EX_GetOrAddComponent(go, *T::description));
    }

    /// Fills `dicType`. A second call throws.
    static void InitTypeName();
    static inline std::map<std::string, const runtime::ClassInfo*> dicType;

private:
    static runtime::Component* EX_GetComponentInParent(runtime::SceneObject* obj, bool containSelf,
                                                       const runtime::ClassInfo& type);
    static runtime::Component* EX_GetOrAddComponent(runtime::SceneObject* go, const runtime::ClassInfo& type);
};
