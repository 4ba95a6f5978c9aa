#pragma once

#include "runtime/graphics/material.h"

namespace runtime {

/// A bone's place in its parent, or a key's change to that place.
struct BonePose {
    /// For a key, in seconds.
    float time = 0;
    Vector2 position;
    /// In degrees, against the clock.
    float rotation = 0;
    Vector2 scale{1, 1};
};

/// A named moment of an animation, such as a footstep.
struct SkeletonEvent {
    float time = 0;
    std::string name;
};

/// A flat figure: its bones, the sprites on them and its animations. A ".skeleton" file loads as one.
/// Lengths are in pixels of the atlas.
class SkeletonData final : public Asset {
public:
    static const Description description;

    struct Bone {
        std::string name;
        /// An earlier bone; empty for none.
        std::string parent;
        BonePose pose;
        int parentIndex = -1;
    };
    /// A sprite of the atlas, with its pivot on a bone.
    struct Attachment {
        std::string bone;
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        int boneIndex = 0;
    };
    struct Timeline {
        std::string bone;
        std::vector<BonePose> keys;
        int boneIndex = 0;
    };
    struct Clip {
        std::string name;
        float duration = 1;
        std::vector<Timeline> timelines;
        std::vector<SkeletonEvent> events;
    };

    /// Throws when there is none of that name.
    const Clip& GetAnimation(const std::string& animationName) const;

    /// The atlas is its main texture.
    std::shared_ptr<Material> material;
    float pixelsPerUnit = 100;
    std::vector<Bone> bones;
    /// From back to front.
    std::vector<Attachment> sprites;
    std::vector<Clip> animations;
};

}  // namespace runtime
