/*
 * Advances the clips on numbered tracks and turns them into a textured mesh. The frame step first
 * reports entries taken off their tracks, then moves the others on and raises their events. The
 * late frame step poses the bones from the times reached and builds one quad per sprite. Event
 * handlers may play or clear tracks at any point, so the code holds entries by shared pointer and
 * looks tracks up again after raising events.
 */
#include "runtime/animation/skeleton_animation.h"

#include "runtime/animation/curve.h"
#include "runtime/base/class_info.h"
#include "runtime/loop/time.h"

namespace runtime {
namespace {

using Stage = TrackEntry::Stage;

// Keys are changes to the rest pose: position and rotation add to it, scale multiplies it. Needs
// at least one key, which `Link` ensures by removing empty timelines.
BonePose Keyed(const BonePose& rest, const std::vector<BonePose>& keys, float time) {
    return {time, rest.position + Interpolate(keys, &BonePose::position, time),
            rest.rotation + Interpolate(keys, &BonePose::rotation, time),
            Scale(rest.scale, Interpolate(keys, &BonePose::scale, time))};
}

}  // namespace

const Description SkeletonAnimation::description =
    Describe<SkeletonAnimation, Renderer>("Runtime.SkeletonAnimation")
        .Field("data", &SkeletonAnimation::data, &SkeletonAnimation::SetData)
        .Field("animationName", &SkeletonAnimation::animationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale);

void SkeletonAnimation::SetData(std::shared_ptr<SkeletonData> data) {
    while (!tracks_.empty()) ClearTrack(tracks_.begin()->first);
    data_ = std::move(data);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::Play(int track, const std::string& name, bool looping) {
    if (!data_) throw std::logic_error(this->name() + " has no skeleton data");
    const auto entry = std::make_shared<TrackEntry>();
    // Shares ownership of the whole data while pointing at one clip in it, so the clip outlives a
    // later `SetData`. An unknown name throws here, before the track is touched.
    entry->clip = {data_, &data_->GetAnimation(name)};
    entry->track = track;
    entry->loop = looping;
    ClearTrack(track);
    return tracks_[track] = entry;
}

void SkeletonAnimation::ClearTrack(int track) {
    const auto node = tracks_.extract(track);
    // Only an entry that has started owes an `ended`. It is queued here and raised in the next
    // frame step.
    if (node && node.mapped()->stage == Stage::Playing) dropped_.push_back(node.mapped());
}

std::shared_ptr<Material> SkeletonAnimation::GetMaterialOverride(const std::shared_ptr<Material>& original) const {
    const auto found = overrides_.find(original);
    return found == overrides_.end() ? nullptr : found->second;
}

void SkeletonAnimation::SetMaterialOverride(std::shared_ptr<Material> original, std::shared_ptr<Material> replacement) {
    overrides_[std::move(original)] = std::move(replacement);
}

void SkeletonAnimation::Refresh() {
    // Comes before the checks, so that nothing is drawn once the data or its material is gone.
    mesh_.Clear();
    if (!data_ || data_->IsDestroyed() || !data_->material) return;
    const std::shared_ptr<Material> replacement = GetMaterialOverride(data_->material);
    SetSharedMaterial(replacement && !replacement->IsDestroyed() ? replacement : data_->material);
    PlaceBones();
    if (const auto atlas = data_->material->mainTexture()) AddSprites(atlas->size());
}

void SkeletonAnimation::OnStart() {
    if (!animationName.empty() && !tracks_.contains(0)) Play(0, animationName, loop);
}

void SkeletonAnimation::OnFrame() {
    // The list is emptied before the handlers run; what they drop waits for the next frame step.
    for (const auto& entry : std::exchange(dropped_, {})) End(*entry);
    const float seconds = timeScale > 0 ? Time::deltaTime() * timeScale : 0;
    // Handlers may change the tracks, so each next one is looked up afresh.
    for (auto next = tracks_.begin(); next != tracks_.end() && !IsDestroyed();) {
        // Keeps the entry alive if a handler takes it off its track.
        const std::shared_ptr<TrackEntry> entry = next->second;
        Advance(*entry, seconds);
        // An entry that a handler puts on a higher track is still advanced in this step; one put
        // on this track waits for the next.
        next = tracks_.upper_bound(entry->track);
    }
}

void SkeletonAnimation::Advance(TrackEntry& entry, float seconds) {
    if (entry.stage == Stage::Ended) return;
    if (std::exchange(entry.stage, Stage::Playing) == Stage::Waiting) started.RaiseGuarded(entry);

    const float duration = entry.clip->duration;
    const float begin = entry.time;
    // The step is capped at one duration, so a loop wraps at most once per frame. With duration 1,
    // time 0.75 and a step of 0.5, `end` is 1.25: the events from 0.75 on are fired, then those
    // from 0 and before 0.25.
    const float end = begin + std::min(seconds, duration);
    if (end < duration) return FireEvents(entry, begin, entry.time = end);

    entry.time = entry.loop ? end - duration : duration;
    // No upper bound, so that an event exactly at the clip's end is fired too.
    FireEvents(entry, begin, INFINITY);
    entry.loop ? FireEvents(entry, 0, entry.time) : End(entry);
}

void SkeletonAnimation::FireEvents(TrackEntry& entry, float begin, float end) {
    for (const SkeletonEvent& event : entry.clip->events) {
        if (event.time < begin || event.time >= end) continue;
        // Checked for each event, since the handler of the one before may have replaced or cleared
        // the track.
        const auto track = tracks_.find(entry.track);
        if (track != tracks_.end() && track->second.get() == &entry) eventFired.RaiseGuarded(entry, event);
    }
}

void SkeletonAnimation::End(TrackEntry& entry) {
    // An entry can finish and also be in `dropped_`; the exchange keeps `ended` from being raised
    // twice.
    if (std::exchange(entry.stage, Stage::Ended) == Stage::Playing) ended.RaiseGuarded(entry);
}

SkeletonAnimation::Space SkeletonAnimation::Space::Inner(const BonePose& pose) const {
    const float cosine = std::cos(pose.rotation * degreesToRadians);
    const float sine = std::sin(pose.rotation * degreesToRadians);
    return {Direction({cosine, sine}) * pose.scale.x, Direction({-sine, cosine}) * pose.scale.y, Point(pose.position)};
}

void SkeletonAnimation::PlaceBones() {
    const std::vector<SkeletonData::Bone>& bones = data_->bones;
    poses_.clear();
    for (const SkeletonData::Bone& bone : bones) poses_.push_back(bone.pose);
    for (const auto& [track, entry] : tracks_) {
        for (const SkeletonData::Timeline& timeline : entry->clip->timelines) {
            // Starts from the rest pose, not from what a lower track gave. The map runs in
            // ascending order, so the highest track writes last.
            poses_[timeline.boneIndex] = Keyed(bones[timeline.boneIndex].pose, timeline.keys, entry->time);
        }
    }

    // Turns pixels into units: at 100 pixels per unit, a bone 250 pixels out lies at 2.5.
    const Space root{{1 / data_->pixelsPerUnit, 0}, {0, 1 / data_->pixelsPerUnit}};
    spaces_.clear();
    for (size_t index = 0; index < bones.size(); ++index) {
        const int parent = bones[index].parentIndex;
        // `Decode` accepts only earlier bones as parents, so the parent's space is already in the
        // list.
        spaces_.push_back((parent < 0 ? root : spaces_[parent]).Inner(poses_[index]));
    }
}

void SkeletonAnimation::AddSprites(Vector2 atlasSize) {
    for (const SkeletonData::Attachment& sprite : data_->sprites) {
        const auto corner = [&](Vector2 fraction) {
            // `fraction` runs from 0 to 1 across the sprite. With a pivot of 0.5, a sprite 40
            // pixels wide reaches 20 to either side of its bone.
            const Vector2 point = spaces_[sprite.boneIndex].Point(Scale(fraction - sprite.pivot, sprite.rect.size()));
            const Vector2 texel = sprite.rect.min() + Scale(fraction, sprite.rect.size());
            return Vertex{WithZ(point), white32, {texel.x / atlasSize.x, texel.y / atlasSize.y}};
        };
        mesh_.AddQuad({corner({0, 1}), corner({1, 1}), corner({1, 0}), corner({0, 0})});
    }
}

}  // namespace runtime
