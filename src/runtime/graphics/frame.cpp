/*
 * Flattens the scene into one vertex list, one index list and an ordered list of passes. `Compose`
 * makes a pass for each camera and a last one for the overlays; within a pass, renderers and
 * canvases hand their meshes to `Add`, which moves them to world space and appends them. Order
 * decides what covers what, so a drawing can join only the batch just before it.
 */
#include "runtime/graphics/frame.h"

#include <algorithm>

#include "runtime/graphics/renderer.h"
#include "runtime/loop/screen.h"
#include "runtime/ui/mask.h"

namespace runtime {
namespace {

/// An object's space as the world sees it, worked out once for all its vertices.
struct Placement {
    // Climbs from the object to the root, applying each level's scale, rotation and position in
    // that order. The axes are directions and take no position. An object at x = 1 under a parent
    // at x = 10 with scale 2 gets origin 1 * 2 + 10 = 12 and an x axis of length 2.
    static Placement Of(const Transform& transform) {
        Placement placement;
        for (const Transform* level = &transform; level; level = level->parent()) {
            const Quaternion rotation = level->localRotation();
            for (Vector3* part : {&placement.origin, &placement.x, &placement.y, &placement.z}) {
                *part = Scale(*part, level->localScale());
                if (rotation != Quaternion()) *part = rotation * *part;
            }
            placement.origin += level->localPosition();
        }
        return placement;
    }

    Vector3 ToWorld(Vector3 point) const { return origin + x * point.x + y * point.y + z * point.z; }

    Vector3 origin, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
};

constexpr int allChannels = 7;

struct Drawing {
    const Mesh& mesh;
    Placement placement;
    Frame::Batch look;
    Color tint = white;
    int channels = allChannels;
};

void AddVertices(Frame& frame, const Drawing& drawing) {
    for (Vertex vertex : drawing.mesh.vertices()) {
        vertex.position = drawing.placement.ToWorld(vertex.position);
        if (drawing.tint != white) vertex.color = ToColor32(ToColor(vertex.color) * drawing.tint);
        // Bits 1, 2 and 4 keep uv1, uv2 and uv3: a mask of 5 clears only uv2.
        if (!(drawing.channels & 1)) vertex.uv1 = {};
        if (!(drawing.channels & 2)) vertex.uv2 = {};
        if (!(drawing.channels & 4)) vertex.uv3 = {};
        frame.vertices.push_back(vertex);
    }
}

void Add(Frame& frame, Drawing drawing) {
    const std::vector<int>& triangles = drawing.mesh.triangles();
    if (triangles.empty()) return;
    Frame::Batch& look = drawing.look;
    // The drawing's own texture comes first, then the material's, then plain white. `base()` is
    // asked because a stencil variant holds values copied when it was made.
    if (!look.texture) look.texture = look.material->base().mainTexture();
    if (!look.texture || look.texture->IsDestroyed()) look.texture = Texture::White();
    look.firstIndex = frame.indices.size();

    const auto firstVertex = static_cast<uint32_t>(frame.vertices.size());
    AddVertices(frame, drawing);
    const auto exists = [&](int index) { return index >= 0 && index < drawing.mesh.vertexCount(); };
    for (size_t first = 0; first + 3 <= triangles.size(); first += 3) {
        const auto corners = std::span(triangles).subspan(first, 3);
        // One bad index drops its whole triangle: 0, 1, 5 is skipped in a mesh of 4 vertices. One
        // or two indices left over at the end are ignored.
        if (!std::ranges::all_of(corners, exists)) continue;
        for (const int corner : corners) frame.indices.push_back(firstVertex + corner);
    }

    std::vector<Frame::Batch>& batches = frame.passes.back().batches;
    const auto state = [](const Frame::Batch& batch) { return std::tie(batch.material, batch.texture, batch.stencil); };
    if (batches.empty() || state(batches.back()) != state(look)) batches.push_back(std::move(look));
    // Counts from the batch's start to the end of the list, which serves a new batch and a joined
    // one: 6 more indices after a batch of 6 make 12.
    batches.back().indexCount = frame.indices.size() - batches.back().firstIndex;
}

void AddCanvas(Frame& frame, const Canvas& canvas) {
    for (const auto& [graphic, alpha, mask, closesMask] : canvas.Steps()) {
        // An invisible mask still has to change the stencil for the graphics inside it.
        if (alpha == 0 && !mask) continue;
        Frame::Batch look{graphic->materialForRendering(), graphic->mainTexture()};
        look.stencil = !mask ? look.material->stencil() : closesMask ? mask->Closing() : mask->Opening();
        const Canvas* nearest = graphic->canvas();
        Add(frame, {graphic->mesh(), Placement::Of(graphic->transform()), std::move(look),
                    graphic->tint * Color{1, 1, 1, alpha},
                    (nearest ? nearest->additionalShaderChannels : 0) | canvas.additionalShaderChannels});
    }
}

void AddRenderer(Frame& frame, Renderer& renderer, const Camera& camera) {
    const Renderer::Shape shape = renderer.ShapeFor(camera);
    if (!shape.mesh) return;
    const std::shared_ptr<Material> material = renderer.sharedMaterial();
    // The vertices are copied at once, so a renderer may rebuild the same mesh for the next
    // camera. A shape already in world space must not be placed a second time.
    Add(frame, {*shape.mesh,
                shape.inWorldSpace ? Placement() : Placement::Of(renderer.transform()),
                {material, shape.texture, material->stencil()}});
}

bool IsInWorld(const Canvas& canvas) { return canvas.rootCanvas().renderMode() == RenderMode::World; }

void AddView(Frame& frame, const Camera& camera, const std::vector<Canvas*>& canvases) {
    struct Seen {
        int order;
        float nearness;
        Renderer* renderer;
        Canvas* canvas;
    };
    const auto nearness = [&](const Component& thing) {
        // Negated, so that the larger depth is drawn first: depths 10 and 3 sort as -10 and -3.
        return -Sortable(camera.WorldToScreenPoint(thing.transform().position()).z);
    };

    std::vector<Seen> seen;
    for (Renderer* renderer : Renderer::All()) {
        if (camera.Sees(renderer->sceneObject()))
            seen.push_back({renderer->sortingOrder, nearness(*renderer), renderer});
    }
    for (Canvas* canvas : canvases) {
        if (!camera.Sees(canvas->sceneObject()) || (!IsInWorld(*canvas) && canvas->eventCamera() != &camera)) continue;
        seen.push_back({canvas->sortingOrder, nearness(canvas->rootCanvas()), nullptr, canvas});
    }
    // Sorting order outranks depth. On a tie, renderers stay before canvases, and canvases under
    // one root keep their given order.
    std::ranges::stable_sort(seen, {}, [](const Seen& each) { return std::pair(each.order, each.nearness); });

    // Has to precede the loop, since `Add` writes to the last pass.
    frame.passes.push_back(
        {camera.worldToClip(), camera.clears ? std::optional(camera.backgroundColor) : std::nullopt});
    for (const Seen& each : seen) {
        Guarded([&] { each.canvas ? AddCanvas(frame, *each.canvas) : AddRenderer(frame, *each.renderer, camera); });
    }
}

Matrix ScreenToClip() {
    const Vector2 size = Screen::size();
    // Pixel (0, 0) goes to (-1, -1) and the far corner to (1, 1); on a screen 800 wide, x = 400
    // becomes 0.
    return {2 / size.x, 0, 0, 0, 0, 2 / size.y, 0, 0, 0, 0, 0, 0, -1, -1, 0, 1};
}

}  // namespace

void Frame::Compose() {
    vertices.clear();
    indices.clear();
    passes.clear();
    const std::vector<Canvas*> canvases = Canvas::Sorted();
    for (const Camera* camera : Camera::All()) AddView(*this, *camera, canvases);
    // Comes after all cameras, so that overlays lie on top, and has no background, so that it does
    // not wipe them.
    passes.push_back({ScreenToClip()});
    for (const Canvas* canvas : canvases) {
        if (!IsInWorld(*canvas) && !canvas->eventCamera()) Guarded([&] { AddCanvas(*this, *canvas); });
    }
}

int Frame::batchCount() const {
    size_t count = 0;
    for (const Pass& pass : passes) count += pass.batches.size();
    return static_cast<int>(count);
}

}  // namespace runtime
