#pragma once

#include "runtime/scene/component.h"

// Components that the art places on objects. None does anything by itself.

/// Marks the component in front of it as one that scripts will look for.
class FindNode final : public runtime::Component {
public:
    static const runtime::Description description;

    bool IsEvent = false;

    FindNode();

    /// The class of the marked component; "" when that is the transform.
    std::string InterType() const;
    /// The text that stands for the node; empty unless a script overrides it.
    std::string Inter() const;
};

class EffectSource final : public runtime::Component {
public:
    static const runtime::Description description;

    std::vector<std::string> effectNodes;

    EffectSource();
};

class GameConfig final : public runtime::Component {
public:
    static const runtime::Description description;

    GameConfig();
};
