#include "runtime/ui/layout.h"

#include <algorithm>
#include <ranges>

#include "runtime/base/class_info.h"
#include "runtime/base/scoped.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/layout_groups.h"

namespace runtime {
namespace {

/// One layout may resize another's rectangle. Two that go on doing so to each other are left for the next frame.
constexpr int mostRounds = 8;

/// The tops of the trees that are out of date. A tree is a group with the layouts of its children, and theirs.
std::vector<Ref<SceneObject>> dirtyTops;
const SceneObject* runningTop = nullptr;
int64_t rebuilds = 0;

template <class T>
T* Enabled(const SceneObject* object) {
    T* component = object ? object->GetComponent<T>() : nullptr;
    return component && component->isActiveAndEnabled() ? component : nullptr;
}

/// Each object before its children.
std::vector<SceneObject*> TreeOf(SceneObject& top) {
    std::vector<SceneObject*> tree{&top};
    for (size_t index = 0; index < tree.size(); ++index) {
        if (!Enabled<LayoutGroup>(tree[index])) continue;
        for (const auto& child : tree[index]->children()) tree.push_back(child.get());
    }
    return tree;
}

void MarkTreeOf(SceneObject& object) {
    SceneObject* top = &object;
    while (Enabled<LayoutGroup>(top->parent())) top = top->parent();
    if (top == runningTop || !top->activeInHierarchy() || !top->GetComponent<Layout>()) return;
    if (std::ranges::find(dirtyTops, top, &Ref<SceneObject>::get) == dirtyTops.end()) dirtyTops.push_back(top);
}

[[maybe_unused]] const bool listening = [] {
    RectTransform::layoutChanged().Add([](RectTransform& rect) { MarkTreeOf(rect.sceneObject()); });
    Canvas::beforeRebuild().Add(&Layout::RebuildDirty);
    return true;
}();

}  // namespace

const Description Layout::description = Describe<Layout, Component>("Runtime.Layout");

void Layout::RebuildDirty() {
    if (runningTop) return;
    for (int round = 0; round < mostRounds && !dirtyTops.empty(); ++round) {
        for (SceneObject* top : std::exchange(dirtyTops, {})) {
            if (!top) continue;
            const ScopedValue running(runningTop, top);
            ++rebuilds;
            for (const Axis axis : axes) Guarded([&] { ApplyBelow(*top, axis); });
        }
    }
}

int64_t Layout::rebuildCount() { return rebuilds; }

float Layout::PreferredLength(RectTransform& rect, Axis axis) {
    if (const auto* group = Enabled<LayoutGroup>(&rect.sceneObject())) return group->NeededLength(axis);
    const auto* graphic = Enabled<Graphic>(&rect.sceneObject());
    if (!graphic) return Along(rect.size(), axis);
    return axis == Axis::Horizontal ? graphic->preferredWidth() : graphic->preferredHeight();
}

void Layout::SetDirty() { MarkTreeOf(sceneObject()); }

void Layout::ApplyBelow(SceneObject& top, Axis axis) {
    const std::vector<SceneObject*> tree = TreeOf(top);
    // Sizes from the leaves up, then places from the top down: a group arranges what the fitters have measured.
    for (SceneObject* member : tree | std::views::reverse) {
        if (Layout* fitter = Enabled<ContentFitter>(member)) fitter->Apply(axis);
    }
    for (SceneObject* member : tree) {
        if (Layout* group = Enabled<LayoutGroup>(member)) group->Apply(axis);
    }
}

const Description ContentFitter::description =
    Describe<ContentFitter, Layout>("Runtime.ContentFitter")
        .Field("fitsWidth", &ContentFitter::fitsWidth, &ContentFitter::SetFitsWidth)
        .Field("fitsHeight", &ContentFitter::fitsHeight, &ContentFitter::SetFitsHeight);

void ContentFitter::Apply(Axis axis) {
    if (axis == Axis::Horizontal ? fitsWidth_ : fitsHeight_) {
        rectTransform().SetSizeAlong(axis, PreferredLength(rectTransform(), axis));
    }
}

}  // namespace runtime
