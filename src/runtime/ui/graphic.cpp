/*
 * Keeps the mesh and material of each graphic up to date, and answers whether a screen point hits
 * it. Setters only mark what is stale and queue the graphic; `RebuildDirty` later works through
 * the queue, so many changes in between cost one rebuild. Layout changes are not queued but
 * announced at once.
 */
#include "runtime/ui/graphic.h"

#include "runtime/base/class_info.h"
#include "runtime/ui/mask.h"

namespace runtime {
namespace {

/// A rebuild may dirty other graphics, as when it fills a font's texture. What is left waits for the next frame.
constexpr int mostRounds = 4;

// Holds a graphic at most once at a time, which `queued_` ensures.
std::vector<Ref<Graphic>> queue;
int64_t meshesBuilt = 0;

// Asks the active filters on the object and upwards, and stops after the first canvas that sorts
// by itself, whose own filters still count.
bool PassesFilters(const SceneObject& object, Vector2 screenPoint, Camera* camera) {
    for (Component* component : object.components()) {
        auto* filter = component->isActiveAndEnabled() ? dynamic_cast<RaycastFilter*>(component) : nullptr;
        if (filter && !filter->IsRaycastLocationValid(screenPoint, camera)) return false;
    }
    const auto* canvas = object.GetComponent<Canvas>();
    if (!object.parent() || (canvas && canvas->sortsByItself())) return true;
    return PassesFilters(*object.parent(), screenPoint, camera);
}

}  // namespace

const Description Graphic::description =
    Describe<Graphic, Component>("Runtime.Graphic")
        .Field("color", &Graphic::color, &Graphic::SetColor)
        .Field("material", &Graphic::material, &Graphic::SetMaterial)
        .Field("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
        .Field("maskable", &Graphic::maskable, &Graphic::SetMaskable);
const Description MeshEffect::description = Describe<MeshEffect, Component>("Runtime.MeshEffect");

void Graphic::RebuildDirty() {
    for (int round = 0; round < mostRounds && !queue.empty(); ++round) {
        // The queue is swapped out first, so that graphics dirtied by a rebuild land in a fresh
        // one for the next round instead of growing the list being walked.
        for (const Ref<Graphic>& graphic : std::exchange(queue, {})) {
            if (graphic) Guarded([&] { graphic->Rebuild(); });
        }
    }
}

void Graphic::SetMaterialsDirtyBelow(const SceneObject& object) {
    // Nothing is lost by skipping an inactive branch: its graphics mark everything dirty when they
    // are enabled.
    if (!object.activeInHierarchy()) return;
    for (Graphic* graphic : object.GetComponentsInChildren<Graphic>()) graphic->SetMaterialDirty();
}

int64_t Graphic::rebuildCount() { return meshesBuilt; }

std::shared_ptr<Material> Graphic::material() const {
    // A destroyed material counts as none, so the default takes its place.
    return material_ && !material_->IsDestroyed() ? material_ : Material::Default();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    SetMaterialDirty();
}

void Graphic::SetMaskable(bool maskable) {
    maskable_ = maskable;
    SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
    Enqueue();
}

void Graphic::SetMaterialDirty() {
    materialDirty_ = true;
    Enqueue();
}

void Graphic::SetLayoutDirty() {
    if (isActiveAndEnabled()) RectTransform::layoutChanged().RaiseGuarded(rectTransform());
}

void Graphic::SetAllDirty() {
    SetMaterialDirty();
    SetLayoutDirty();
    SetVerticesDirty();
}

// 0 means that no mask applies, as for a graphic that is not maskable.
int Graphic::maskDepth() const { return maskable_ ? Mask::DepthAt(sceneObject()) : 0; }

Mask* Graphic::ownMask() const {
    auto* mask = GetComponent<Mask>();
    return mask && mask->isInForce() ? mask : nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera) {
    return isActiveAndEnabled() && rectTransform().ContainsScreenPoint(screenPoint, eventCamera) &&
           CanvasGroup::AllAllow(sceneObject(), &CanvasGroup::blocksRaycasts) &&
           PassesFilters(sceneObject(), screenPoint, eventCamera);
}

void Graphic::OnPopulateMesh(Mesh& mesh) { mesh.AddRect(rectTransform().rect(), ToColor32(color_)); }

std::shared_ptr<Material> Graphic::GetModifiedMaterial(std::shared_ptr<Material> base) {
    const int depth = maskDepth();
    // A graphic that is itself a mask in force keeps its base material, even inside other masks.
    return base && depth > 0 && !ownMask() ? base->WithStencil(Mask::Inside(depth)) : base;
}

void Graphic::OnEnable() {
    rectTransform();
    if (GetComponent<Mask>()) SetMaterialsDirtyBelow(sceneObject());
    SetAllDirty();
}

void Graphic::OnDisable() {
    if (GetComponent<Mask>()) SetMaterialsDirtyBelow(sceneObject());
    // Raised directly because `SetLayoutDirty` is silent for a graphic that is not enabled. If the
    // whole object went inactive, nothing is announced here.
    if (sceneObject().activeInHierarchy()) RectTransform::layoutChanged().RaiseGuarded(rectTransform());
}

void Graphic::Enqueue() {
    // The flag is set only when the graphic really enters the queue; set on a disabled one, it
    // would block later entries.
    if (isActiveAndEnabled() && !std::exchange(queued_, true)) queue.emplace_back(this);
}

void Graphic::Rebuild() {
    // Cleared before any work, as are the dirty flags below, so that a change made during the
    // rebuild queues the graphic again.
    queued_ = false;
    if (!isActiveAndEnabled()) return;
    if (std::exchange(materialDirty_, false)) modifiedMaterial_ = GetModifiedMaterial(material());
    // A change of material alone ends here and leaves the mesh as it is.
    if (!std::exchange(verticesDirty_, false)) return;

    ++meshesBuilt;
    mesh_->Clear();
    // Written as a negation so that a NaN size also leaves the mesh empty. A size of zero still
    // goes on.
    if (const Vector2 size = rectTransform().size(); !(size.x >= 0 && size.y >= 0)) return;
    OnPopulateMesh(*mesh_);
    for (MeshEffect* effect : sceneObject().GetComponents<MeshEffect>()) {
        // An earlier effect may have destroyed this one while changing the mesh.
        if (!effect->IsDestroyed()) effect->ModifyMesh(*mesh_);
    }
}

void MeshEffect::SetVerticesDirty() const {
    if (Graphic* target = graphic()) target->SetVerticesDirty();
}

}  // namespace runtime
