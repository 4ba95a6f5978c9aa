#pragma once

#include "runtime/animation/skeleton_data.h"
#include "runtime/base/event.h"
#include "runtime/graphics/renderer.h"

namespace runtime {

/// One playing of an animation on a track.
struct TrackEntry final : Object {
    enum class Stage { Waiting, Playing, Ended };

    const std::string& name() const { return clip->name; }

    std::shared_ptr<const SkeletonData::Clip> clip;
    int track = 0;
    bool loop = false;
    /// In seconds from the animation's beginning.
    float time = 0;
    Stage stage = Stage::Waiting;
};

/// Plays and draws a skeleton. Where several tracks key one bone, the highest decides.
/// All three events are raised from its frame step.
class SkeletonAnimation final : public Renderer {
public:
    static const Description description;
    /// The shader that fills a figure with `_FillColor`, by the share `_FillPhase`.
    static constexpr const char* fillShaderName = "Shaders/SkeletonFill";

    const std::shared_ptr<SkeletonData>& data() const { return data_; }
    /// Clears all tracks.
    void SetData(std::shared_ptr<SkeletonData> data);

    /// Replaces what the track was playing. Throws for an unknown name.
    std::shared_ptr<TrackEntry> Play(int track, const std::string& name, bool looping);
    void ClearTrack(int track);

    /// What is drawn in place of a material of the data; null for no entry. A change shows after `Refresh`.
    std::shared_ptr<Material> GetMaterialOverride(const std::shared_ptr<Material>& original) const;
    void SetMaterialOverride(std::shared_ptr<Material> original, std::shared_ptr<Material> replacement);
    /// Brings the material and the mesh up to date, as each late frame step does.
    void Refresh();

    Shape ShapeFor(const Camera&) override { return {&mesh_}; }

    Event<TrackEntry&> started;
    /// Once for each entry that has started: when it is replaced or cleared, or has played through without looping.
    /// In the last case its pose stays.
    Event<TrackEntry&> ended;
    Event<TrackEntry&, const SkeletonEvent&> eventFired;

    /// Played on track 0 from the start, unless something else is.
    std::string animationName;
    bool loop = true;
    float timeScale = 1;

private:
    /// A bone's axes and origin in the object's space.
    struct Space {
        Vector2 Direction(Vector2 local) const { return x * local.x + y * local.y; }
        Vector2 Point(Vector2 local) const { return origin + Direction(local); }
        Space Inner(const BonePose& pose) const;

        Vector2 x, y, origin;
    };

    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override { Refresh(); }

    void Advance(TrackEntry& entry, float seconds);
    /// The events from `begin` on and before `end`, for as long as the entry keeps its track.
    void FireEvents(TrackEntry& entry, float begin, float end);
    void End(TrackEntry& entry);
    void PlaceBones();
    void AddSprites(Vector2 atlasSize);

    std::shared_ptr<SkeletonData> data_;
    std::map<int, std::shared_ptr<TrackEntry>> tracks_;
    /// Taken off their tracks since the last frame step.
    std::vector<std::shared_ptr<TrackEntry>> dropped_;
    std::map<std::shared_ptr<Material>, std::shared_ptr<Material>> overrides_;
    std::vector<BonePose> poses_;
    std::vector<Space> spaces_;
    Mesh mesh_;
};

}  // namespace runtime
