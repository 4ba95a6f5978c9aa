/*
 * Falls back to the named child both when the canvas has no UI root and when that root's focus
 * layer is not set.
 */
#include "startup/screens/layer_on_top.h"

#include "ui/adaptation/ui_root.h"

namespace screens {

runtime::Transform* LayerOnTop(const runtime::SceneObject* canvas, const char* otherwise) {
    if (!canvas) return nullptr;
    const UIRoot* root = canvas->GetComponent<UIRoot>();
    if (root && root->canvas_focus) return &root->canvas_focus->transform();
    return canvas->transform().Find(otherwise);
}

}  // namespace screens
