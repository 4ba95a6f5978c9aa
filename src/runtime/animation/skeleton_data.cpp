/*
 * Loads skeleton files and prepares them for playing. `Decode` reads the described fields, then
 * replaces bone names by indices and puts keys and events in order, so that playing needs neither
 * lookups by bone name nor sorting. Broken references and clips without length throw while
 * loading.
 */
#include "runtime/animation/skeleton_data.h"

#include <algorithm>

#include "runtime/assets/asset_store.h"
#include "runtime/base/class_info.h"
#include "runtime/scene/scene_reader.h"

namespace runtime {
namespace {

using Bone = SkeletonData::Bone;
using Attachment = SkeletonData::Attachment;
using Timeline = SkeletonData::Timeline;
using Clip = SkeletonData::Clip;

// `parentIndex` and `boneIndex` are not described, since `Decode` derives them from the names.
[[maybe_unused]] const Description descriptions[] = {
    Describe<BonePose>("Runtime.BonePose")
        .Field("time", &BonePose::time)
        .Field("position", &BonePose::position)
        .Field("rotation", &BonePose::rotation)
        .Field("scale", &BonePose::scale),
    Describe<SkeletonEvent>("Runtime.SkeletonEvent")
        .Field("time", &SkeletonEvent::time)
        .Field("name", &SkeletonEvent::name),
    Describe<Bone>("Runtime.Bone").Field("name", &Bone::name).Field("parent", &Bone::parent).Field("pose", &Bone::pose),
    Describe<Attachment>("Runtime.BoneSprite")
        .Field("bone", &Attachment::bone)
        .Field("rect", &Attachment::rect)
        .Field("pivot", &Attachment::pivot),
    Describe<Timeline>("Runtime.BoneTimeline").Field("bone", &Timeline::bone).Field("keys", &Timeline::keys),
    Describe<Clip>("Runtime.SkeletonClip")
        .Field("name", &Clip::name)
        .Field("duration", &Clip::duration)
        .Field("timelines", &Clip::timelines)
        .Field("events", &Clip::events),
};

// The first of several bones with the same name is found. The span limits which bones may be
// referred to.
int IndexOf(const std::string& name, std::span<const Bone> bones) {
    const auto found = std::ranges::find(bones, name, &Bone::name);
    if (found == bones.end()) throw std::invalid_argument("the bone '" + name + "' is used before it is given");
    return static_cast<int>(found - bones.begin());
}

void Link(Clip& clip, std::span<const Bone> bones) {
    // Written as a negation so that NaN is refused as well.
    if (!(clip.duration > 0)) throw std::invalid_argument("the animation '" + clip.name + "' takes no time");
    // A stable sort leaves events of equal time in the order of the file, which is the order in
    // which they are fired.
    std::ranges::stable_sort(clip.events, {}, &SkeletonEvent::time);
    // `SpanAt` takes the first or last key without asking whether there is one.
    std::erase_if(clip.timelines, [](const Timeline& timeline) { return timeline.keys.empty(); });
    for (Timeline& timeline : clip.timelines) {
        timeline.boneIndex = IndexOf(timeline.bone, bones);
        // `SpanAt` relies on this order. Of two keys at the same time, the later in the file holds
        // from that time on, which makes a jump.
        std::ranges::stable_sort(timeline.keys, {}, &BonePose::time);
    }
}

std::shared_ptr<EngineObject> Decode(const AssetFile& file) {
    auto data = std::make_shared<SkeletonData>();
    ReadFields(*data, file);
    for (Bone& bone : data->bones) {
        // Only the bones before this one are searched: the third bone can name the first or
        // second. This rules out cycles and lets `PlaceBones` work in a single pass.
        if (!bone.parent.empty()) bone.parentIndex = IndexOf(bone.parent, {data->bones.data(), &bone});
    }
    for (Attachment& sprite : data->sprites) sprite.boneIndex = IndexOf(sprite.bone, data->bones);
    for (Clip& clip : data->animations) Link(clip, data->bones);
    return data;
}

// The initialiser registers the decoder for the file extension before any file of this kind can be
// loaded through it.
[[maybe_unused]] const bool kind = AssetKind::Register({&typeid(SkeletonData), {".skeleton"}, Decode});

}  // namespace

const Description SkeletonData::description = Describe<SkeletonData, Asset>("Runtime.SkeletonData")
                                                  .Field("material", &SkeletonData::material)
                                                  .HiddenField("pixelsPerUnit", &SkeletonData::pixelsPerUnit)
                                                  .HiddenField("bones", &SkeletonData::bones)
                                                  .HiddenField("sprites", &SkeletonData::sprites)
                                                  .HiddenField("animations", &SkeletonData::animations);

// The reference points into `animations` and holds only while that vector is unchanged.
// `SkeletonAnimation::Play` keeps it together with a share in the data.
const Clip& SkeletonData::GetAnimation(const std::string& animationName) const {
    const auto found = std::ranges::find(animations, animationName, &Clip::name);
    if (found == animations.end()) throw std::invalid_argument(name() + " has no animation '" + animationName + "'");
    return *found;
}

}  // namespace runtime
