#pragma once

#include "modules/or_gone.h"
#include "runtime/base/collections.h"
#include "runtime/base/math.h"

namespace runtime {
class Animation;
class AnimationState;
class Component;
class EngineObject;
class MeshRenderer;
class Renderer;
class SceneObject;
class Sprite;
class Transform;
}  // namespace runtime

namespace QX::Framework {

/// For the scripts: moves data between their tables and the shell's collections, and places objects without making
/// vectors first.
class LuaSwap final : public runtime::Object {
public:
    using Table = std::shared_ptr<runtime::Table>;
    /// A script table, or a list or dictionary of the shell.
    using AnyCollection = std::shared_ptr<runtime::Collection>;
    using GameObj = OrGone<runtime::SceneObject>;
    using TransObj = OrGone<runtime::Transform>;
    template <class T>
    using Array = std::vector<OrGone<T>>;

    LuaSwap();

    // New tables, in which a null element leaves its place empty. They throw before the first module switch.
    static Table GetLuaTableFromAObject(const Array<runtime::EngineObject>& objects);
    /// Throws for an element that is no skinned mesh renderer.
    static Table GetLuaTableFromSkinnedMeshRendererObjects(const Array<runtime::Component>& objects);
    static Table GetLuaTableFromMeshRendererObjects(const Array<runtime::MeshRenderer>& objects);
    static Table GetLuaTableFromRendererObjects(const Array<runtime::Renderer>& objects);
    /// Those of the object and of the active ones below it.
    static Table GetLuaTableFromBoxColliderObjects(const runtime::SceneObject& object);
    static Table GetLuaTableFromListObject(const Array<runtime::EngineObject>& list);
    static Table GetLuaTableFromDtyObject(const AnyCollection& dictionary);
    static Table GetLuaTableFromDtyAny(const AnyCollection& dictionary);

    // Only the pairs whose key is an engine object count. Their values must be engine objects too.
    static AnyCollection GetListObjectFromLuaTable(const AnyCollection& table);
    static AnyCollection GetDictionaryObjectFromLuaTable(const AnyCollection& table);

    static AnyCollection NewList();
    static runtime::SharedList<runtime::Vector3> NewVector3List();
    static runtime::SharedList<std::shared_ptr<runtime::Sprite>> NewSpriteList();
    static runtime::SharedDictionary<std::string, std::shared_ptr<runtime::Sprite>> NewSpriteDty();
    static AnyCollection NewObjectDty();
    static runtime::SharedDictionary<std::string, std::string> NewStringDty();

    // Each does nothing without a target. Angles are in degrees. Unlike their names, the two that end in
    // "EulerAnglesV3" set the local angles.
    static void SetGameObjPos(GameObj target, float x, float y, float z);
    static void SetGameObjPosV3(GameObj target, runtime::Vector3 value);
    static void SetGameObjLocalPos(GameObj target, float x, float y, float z);
    static void SetGameObjLocalPosV3(GameObj target, runtime::Vector3 value);
    static void SetGameObjEulerAngles(GameObj target, float x, float y, float z);
    static void SetGameObjEulerAnglesV3(GameObj target, runtime::Vector3 value);
    static void SetGameObjRotation(GameObj target, float x, float y, float z);
    static void SetGameObjLocalRotation(GameObj target, float x, float y, float z);
    static void SetGameObjRotationQua(GameObj target, runtime::Quaternion value);
    static void SetGameObjLocalRotationQua(GameObj target, runtime::Quaternion value);

    static void SetTransObjPos(TransObj target, float x, float y, float z);
    static void SetTransObjPosV3(TransObj target, runtime::Vector3 value);
    static void SetTransObjLocalPos(TransObj target, float x, float y, float z);
    static void SetTransObjLocalPosV3(TransObj target, runtime::Vector3 value);
    static void SetTransObjEulerAngles(TransObj target, float x, float y, float z);
    static void SetTransObjEulerAnglesV3(TransObj target, runtime::Vector3 value);
    static void SetTransObjRotation(TransObj target, float x, float y, float z);
    static void SetTransObjLocalRotation(TransObj target, float x, float y, float z);
    static void SetTransObjRotationQua(TransObj target, runtime::Quaternion value);
    static void SetTransObjLocalRotationQua(TransObj target, runtime::Quaternion value);

    static bool HasAnim(OrGone<runtime::Animation> animation, const std::string& animName);
    static std::shared_ptr<runtime::AnimationState> GetAnimation(OrGone<runtime::Animation> animation,
                                                                 const std::string& animName);
    /// Throws for an unknown name.
    static void SetAnimationTime(OrGone<runtime::Animation> animation, const std::string& animName, float timer);

    /// Throws for any other kind of object.
    static runtime::SceneObject* FromObjectToGameObject(OrGone<runtime::EngineObject> object);
    /// One text for each byte, with "?" for those beyond ASCII.
    static std::vector<std::string> ByteArrToCharArr(const std::string& bytes);
    /// Logs the value as well.
    static int EnumToInt(int value);
    /// 0 for none, 1 for a carrier's network, 2 for a local one.
    static int GetNetWorkState();
    /// True also for a destroyed object.
    static bool IsNull(const runtime::Value& object);
};

}  // namespace QX::Framework
