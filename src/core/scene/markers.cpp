/*
 * Registers the marker components under their names, with the fields listed here, and lets a
 * `FindNode` tell which component it marks. The mark depends on component order: it applies to the
 * one directly before it.
 */
#include "core/scene/markers.h"

#include "runtime/scene/scene_object.h"
#include "script/override.h"

using runtime::Describe;

const runtime::Description FindNode::description =
    Describe<FindNode, Component>("FindNode").Field("IsEvent", &FindNode::IsEvent);

FindNode::FindNode() { OVERRIDABLE_NEW(FindNode); }

std::string FindNode::InterType() const {
    OVERRIDABLE(InterType);
    const std::vector<Component*> components = sceneObject().components();
    // Starts at 1 so that `index - 1` exists. The first marker on the object decides, whichever
    // marker is asked.
    for (size_t index = 1; index < components.size(); ++index) {
        if (!dynamic_cast<FindNode*>(components[index])) continue;
        return index == 1 ? "" : runtime::ClassInfo::Of(*components[index - 1])->ShortName();
    }
    return "";
}

std::string FindNode::Inter() const {
    OVERRIDABLE(Inter);
    return "";
}

const runtime::Description EffectSource::description =
    Describe<EffectSource, Component>("EffectSource").Field("effectNodes", &EffectSource::effectNodes);

EffectSource::EffectSource() { OVERRIDABLE_NEW(EffectSource); }

const runtime::Description GameConfig::description = Describe<GameConfig, Component>("GameConfig");

GameConfig::GameConfig() { OVERRIDABLE_NEW(GameConfig); }
