#include "core/scene/markers.h"
#include "core/scene/object_extensions.h"
#include "core/scene/transform_extensions.h"
#include "script/api.h"

namespace {

using namespace runtime;
using script::Defaults;
using script::Select;
using Objects = Engine::GameObjectExtensions;
using Transforms = Engine::TransfromExtentions;

void Bind(script::Api& api) {
    api.Class<EngineObject>().Method("IsNull", &EngineObjectExtention::IsNull);

    api.Class<SceneObject>()
        .Method("FindAllChild", Select<SceneObject&, const std::string&>(&Objects::FindAllChild))
        .Method("WhereTree", &Objects::WhereTree, Defaults(nullptr))
        .Method("Where", &Objects::Where, Defaults(nullptr))
        .Method("Traverse", &Objects::Traverse, Defaults(nullptr))
        .Method("EnsureComponent",
                [](SceneObject& self, const ClassInfo& type) { return &Objects::EnsureComponent(self, type); })
        .Method("FindGameObject", &Objects::FindGameObject)
        .Method("FindGameObjbyName", &Objects::FindGameObjbyName)
        .Method("FindFirstGameObjByPrefix", &Objects::FindFirstGameObjByPrefix)
        .Method("SetActiveRecursively", &Objects::SetActiveRecursively)
        .Method("SetLayerRecursively", &Objects::SetLayerRecursively)
        .Method("SetActiveFast", Select<SceneObject&, bool>(&Objects::SetActiveFast));

    api.Class<Component>().Method("SetActiveFast", Select<Component*, bool>(&Objects::SetActiveFast));

    const auto resetTransform = Select<Transform*, bool>(&Transforms::ResetRPS);
    api.Class<Transform>()
        .Method("FindAllChild", Select<Transform&, const std::string&>(&Objects::FindAllChild))
        .Method("ResetRPS", resetTransform, Defaults(true))
        .Method("FindChildRecursive", &Transforms::FindChildRecursive)
        .Method("ResetParent", &Transforms::ResetParent);

    api.Class<RectTransform>()
        .Method("ResetRPS", Select<RectTransform*>(&Transforms::ResetRPS))
        .Method("ResetRPS", resetTransform)
        .Method("SpreadFormat", &Transforms::SpreadFormat, Defaults(nullptr))
        .Method("MiddleFormat", &Transforms::MiddleFormat, Defaults(nullptr));

    const auto pathOfTransform = Select<const Transform&, const Transform*>(&LFHierarchy::GetHierarchy);
    const auto pathOfObject = Select<const SceneObject&, const SceneObject*>(&LFHierarchy::GetHierarchy);
    api.Class<Transform>().Method("GetHierarchy", pathOfTransform, Defaults(nullptr));
    api.Class<SceneObject>().Method("GetHierarchy", pathOfObject, Defaults(nullptr));
    api.Class<LFHierarchy>("LFHierarchy")
        .Static("GetHierarchy", pathOfTransform, Defaults(nullptr))
        .Static("GetHierarchy", pathOfObject, Defaults(nullptr));

    api.Class<FindNode>().Method("InterType", &FindNode::InterType).Method("Inter", &FindNode::Inter);
    api.Class<EffectSource>();
    api.Class<GameConfig>();

    api.Class<LuaUtil>("LuaUtil")
        .Static("GetWorldCorners", &LuaUtil::GetWorldCorners)
        .Static("HasAudioSource", &LuaUtil::HasAudioSource);
}

const script::Binding binding(Bind);

}  // namespace
