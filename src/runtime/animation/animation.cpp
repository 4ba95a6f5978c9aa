/*
 * Plays key-frame clips on the component's transform. `SetClips` makes one state per clip, `Play`
 * selects a state, and `OnFrame` advances its time by the frame's duration times its speed and
 * poses the transform. `states_` and `playing_` share ownership of the selected state. Its time
 * lives in the state, and `Stop` rewinds it.
 */
#include "runtime/animation/animation.h"

#include <algorithm>

#include "runtime/base/class_info.h"
#include "runtime/loop/time.h"
#include "runtime/scene/transform.h"

namespace runtime {
namespace {

[[maybe_unused]] const Description keyDescription = Describe<AnimationKey>("Runtime.AnimationKey")
                                                        .Field("time", &AnimationKey::time)
                                                        .Field("position", &AnimationKey::position)
                                                        .Field("eulerAngles", &AnimationKey::eulerAngles)
                                                        .Field("scale", &AnimationKey::scale);

[[maybe_unused]] const Description clipDescription = Describe<AnimationClip>("Runtime.AnimationClip")
                                                         .Field("name", &AnimationClip::name)
                                                         .Field("loop", &AnimationClip::loop)
                                                         .Field("keys", &AnimationClip::keys);

// Expects the keys in ascending time. With keys at 0 and 2, time 0.5 gives a share of 0.25, so a
// position going from 0 to 8 becomes 2. Before the first key or after the last, that key's pose
// holds; without keys the transform is untouched.
void Pose(Transform& transform, const std::vector<AnimationKey>& keys, float time) {
    if (keys.empty()) return;
    const auto next = std::ranges::find_if(keys, [time](const AnimationKey& key) { return key.time > time; });
    const AnimationKey& from = next == keys.begin() ? *next : next[-1];
    const AnimationKey& to = next == keys.end() ? from : *next;
    // Outside the keys `from` and `to` are the same one, and the test avoids dividing by zero.
    const float share = to.time > from.time ? (time - from.time) / (to.time - from.time) : 0;
    transform.SetLocalPosition(Lerp(from.position, to.position, share));
    transform.SetLocalEulerAngles(Lerp(from.eulerAngles, to.eulerAngles, share));
    transform.SetLocalScale(Lerp(from.scale, to.scale, share));
}

}  // namespace

const Description Animation::description =
    Describe<Animation, Component>("Runtime.Animation").Field("clips", &Animation::clips, &Animation::SetClips);

// Returns copies; a change to them takes effect only through `SetClips`.
std::vector<AnimationClip> Animation::clips() const {
    std::vector<AnimationClip> all;
    for (const auto& [name, state] : states_) all.push_back(state->clip);
    return all;
}

void Animation::SetClips(std::vector<AnimationClip> clips) {
    // Stopped first, so that no state of a removed clip goes on playing.
    Stop();
    states_.clear();
    // When two clips share a name, the later one replaces the earlier.
    for (const AnimationClip& clip : clips) states_[clip.name] = std::make_shared<AnimationState>(clip);
}

std::shared_ptr<AnimationState> Animation::GetState(const std::string& clipName) const {
    const auto found = states_.find(clipName);
    return found == states_.end() ? nullptr : found->second;
}

bool Animation::Play(const std::string& clipName) {
    const std::shared_ptr<AnimationState> state = GetState(clipName);
    if (!state) return false;
    // Playing the current clip again does not rewind it, while switching rewinds the one left. An
    // unknown name changes nothing.
    if (state != playing_) Stop();
    playing_ = state;
    return true;
}

void Animation::Stop() {
    if (playing_) std::exchange(playing_, nullptr)->time = 0;
}

void Animation::OnFrame() {
    if (!playing_) return;
    AnimationState& state = *playing_;
    const float length = state.length();
    state.time += Time::deltaTime() * state.speed;
    // Wraps in both directions. With length 2, 4.5 becomes 0.5, and -0.5 becomes 1.5 because
    // `floor` rounds down. A length of 0 would divide by zero.
    if (state.clip.loop && length > 0) state.time -= std::floor(state.time / length) * length;
    Pose(transform(), state.clip.keys, state.time);
    // Comes after the pose, so the last frame shows the end of the clip before `Stop` resets the
    // time. A clip running backward ends at 0, not at its length.
    if (!state.clip.loop && (state.speed < 0 ? state.time <= 0 : state.time >= length)) Stop();
}

}  // namespace runtime
