#pragma once

#include <map>

#include "runtime/base/math.h"
#include "runtime/scene/component.h"

namespace runtime {

/// Where an object is, within its parent, at one moment of a clip.
struct AnimationKey {
    float time = 0;
    Vector3 position;
    Vector3 eulerAngles;
    Vector3 scale{1, 1, 1};
};

/// A movement along straight lines from key to key. It ends with the last key.
struct AnimationClip {
    std::string name;
    bool loop = false;
    /// In order of time.
    std::vector<AnimationKey> keys;
};

/// How far one clip of an `Animation` has been played.
class AnimationState final : public Object {
public:
    explicit AnimationState(AnimationClip played) : clip(std::move(played)) {}

    /// In seconds, like `time`.
    float length() const { return clip.keys.empty() ? 0 : clip.keys.back().time; }

    const AnimationClip clip;
    float time = 0;
    float speed = 1;
};

/// Moves its object by named clips, one at a time.
class Animation final : public Component {
public:
    static const Description description;

    std::vector<AnimationClip> clips() const;
    /// Makes new states, and stops.
    void SetClips(std::vector<AnimationClip> clips);
    /// Null when there is no clip of that name.
    std::shared_ptr<AnimationState> GetState(const std::string& clipName) const;

    /// Plays on from the state's time. False when there is no such clip.
    bool Play(const std::string& clipName);
    /// Rewinds the clip that was playing, as its end does. The object stays where it is.
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }

private:
    void OnFrame() override;

    std::map<std::string, std::shared_ptr<AnimationState>> states_;
    std::shared_ptr<AnimationState> playing_;
};

}  // namespace runtime
