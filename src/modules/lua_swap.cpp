/*
 * Turns the shell's collections into script tables and back, and sets transforms and animation
 * times on behalf of scripts. The table builders end in TableOf or GetLuaTableFromDtyAny, and both
 * refuse to work while GameTypesMgr has no current module. On the way back, engine objects are
 * wrapped in HeldObject, and its Convert specialization carries them between script values and
 * typed collections. The setters and animation helpers take their targets as OrGone, so a
 * destroyed object reaches them as null.
 */
#include "modules/lua_swap.h"

#include "modules/game_types_mgr.h"
#include "runtime/animation/animation.h"
#include "runtime/base/console.h"
#include "runtime/graphics/skinned_mesh_renderer.h"
#include "runtime/loop/application.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"
#include "script/override.h"

using namespace runtime;

namespace {

/// An engine object in a collection: an asset is kept alive, while the scene decides about its own objects.
struct HeldObject {
    // Compares addresses only and never reads the object, so it also works for one that is gone.
    // std::less gives a total order even for pointers to unrelated objects, which the built-in
    // operator does not promise.
    bool operator<(const HeldObject& other) const { return std::less<>()(address, other.address); }

    Value object;
    /// Keeps the order of a dictionary when the object is destroyed.
    const EngineObject* address;
};

}  // namespace

// Has to stand before the first use of a collection of HeldObject, because a specialization must
// be declared before the template would be instantiated for that type.
template <>
struct runtime::Convert<HeldObject> : Convert<EngineObject*> {
    // Goes by the held value and not by the address, which may be that of an object destroyed
    // since.
    static Value To(const HeldObject& held) { return held.object.object(); }
    // An object that is already destroyed gets a null address, just as null itself does, so as
    // dictionary keys the two compare equal.
    static HeldObject From(const Value& value) { return {value, FromValue<OrGone<EngineObject>>(value)}; }
};

namespace QX::Framework {
namespace {

// Guards the table builders only. The makers of lists and dictionaries further down work without a
// module.
void RequireModule() {
    if (!GameTypesMgr::curretItem) throw std::logic_error("no module is running");
}

// Appends in the order of the input and does not skip null. From {a, null, b} the table has b in
// its third place, so positions still match those of the caller's list.
template <class T>
LuaSwap::Table TableOf(const std::vector<T>& objects) {
    RequireModule();
    const auto table = Table::Sequence();
    for (const T& object : objects) table->Append(ToValue(object));
    return table;
}

}  // namespace

LuaSwap::LuaSwap() { OVERRIDABLE_NEW(LuaSwap); }

LuaSwap::Table LuaSwap::GetLuaTableFromAObject(const Array<EngineObject>& objects) {
    OVERRIDABLE_STATIC(GetLuaTableFromAObject, objects);
    return TableOf(objects);
}

LuaSwap::Table LuaSwap::GetLuaTableFromSkinnedMeshRendererObjects(const Array<Component>& objects) {
    OVERRIDABLE_STATIC(GetLuaTableFromSkinnedMeshRendererObjects, objects);
    // The detour through a Value checks the kind of each element at run time. It finishes before
    // TableOf is entered, so a wrong element throws before the module is checked and before a
    // table exists.
    return TableOf(FromValue<std::vector<SkinnedMeshRenderer*>>(ToValue(objects)));
}

LuaSwap::Table LuaSwap::GetLuaTableFromMeshRendererObjects(const Array<MeshRenderer>& objects) {
    OVERRIDABLE_STATIC(GetLuaTableFromMeshRendererObjects, objects);
    return TableOf(objects);
}

LuaSwap::Table LuaSwap::GetLuaTableFromRendererObjects(const Array<Renderer>& objects) {
    OVERRIDABLE_STATIC(GetLuaTableFromRendererObjects, objects);
    return TableOf(objects);
}

LuaSwap::Table LuaSwap::GetLuaTableFromBoxColliderObjects(const SceneObject& object) {
    OVERRIDABLE_STATIC(GetLuaTableFromBoxColliderObjects, object);
    return TableOf(object.GetComponentsInChildren<BoxCollider>());
}

LuaSwap::Table LuaSwap::GetLuaTableFromListObject(const Array<EngineObject>& list) {
    OVERRIDABLE_STATIC(GetLuaTableFromListObject, list);
    // Gives the same table as GetLuaTableFromAObject for the same objects.
    return TableOf(list);
}

LuaSwap::Table LuaSwap::GetLuaTableFromDtyObject(const AnyCollection& dictionary) {
    OVERRIDABLE_STATIC(GetLuaTableFromDtyObject, dictionary);
    // Only passes on, so a change to GetLuaTableFromDtyAny shows under both names.
    return GetLuaTableFromDtyAny(dictionary);
}

LuaSwap::Table LuaSwap::GetLuaTableFromDtyAny(const AnyCollection& dictionary) {
    OVERRIDABLE_STATIC(GetLuaTableFromDtyAny, dictionary);
    RequireModule();
    // The entries are a vector of their own, so the erasing below leaves the caller's dictionary
    // as it was. Only keys are tested there; a pair with a null value stays in.
    std::vector<Collection::Entry> entries = Ref(dictionary.get())->Entries();
    // A key that has been destroyed reads as null, which no table takes.
    std::erase_if(entries, [](const Collection::Entry& entry) { return entry.first.IsNull(); });
    return runtime::Table::Map(std::move(entries));
}

LuaSwap::AnyCollection LuaSwap::GetListObjectFromLuaTable(const AnyCollection& table) {
    OVERRIDABLE_STATIC(GetListObjectFromLuaTable, table);
    const auto list = std::make_shared<List<HeldObject>>();
    for (const auto& [key, value] : Ref(table.get())->Entries()) {
        // The key only decides whether the pair counts, and the value is what goes into the list.
        // From {[a] = x, [1] = y}, with a an engine object, the list gets x alone, and a plain
        // sequence with its number keys gives an empty list.
        if (key.As<EngineObject>()) list->items.push_back(FromValue<HeldObject>(value));
    }
    return list;
}

LuaSwap::AnyCollection LuaSwap::GetDictionaryObjectFromLuaTable(const AnyCollection& table) {
    OVERRIDABLE_STATIC(GetDictionaryObjectFromLuaTable, table);
    const auto dictionary = std::make_shared<Dictionary<HeldObject, HeldObject>>();
    for (const auto& [key, value] : Ref(table.get())->Entries()) {
        // The same test as for the list, but the pair is kept whole: {[a] = x, [1] = y} becomes a
        // dictionary with the one pair a and x.
        if (key.As<EngineObject>()) dictionary->Set(key, value);
    }
    return dictionary;
}

LuaSwap::AnyCollection LuaSwap::NewList() {
    OVERRIDABLE_STATIC(NewList);
    // Has the element type that GetListObjectFromLuaTable uses, so a script can handle both lists
    // alike.
    return std::make_shared<List<HeldObject>>();
}

SharedList<Vector3> LuaSwap::NewVector3List() {
    OVERRIDABLE_STATIC(NewVector3List);
    return std::make_shared<List<Vector3>>();
}

SharedList<std::shared_ptr<Sprite>> LuaSwap::NewSpriteList() {
    OVERRIDABLE_STATIC(NewSpriteList);
    return std::make_shared<List<std::shared_ptr<Sprite>>>();
}

SharedDictionary<std::string, std::shared_ptr<Sprite>> LuaSwap::NewSpriteDty() {
    OVERRIDABLE_STATIC(NewSpriteDty);
    return std::make_shared<Dictionary<std::string, std::shared_ptr<Sprite>>>();
}

LuaSwap::AnyCollection LuaSwap::NewObjectDty() {
    OVERRIDABLE_STATIC(NewObjectDty);
    // Has the same key and value types as the result of GetDictionaryObjectFromLuaTable.
    return std::make_shared<Dictionary<HeldObject, HeldObject>>();
}

SharedDictionary<std::string, std::string> LuaSwap::NewStringDty() {
    OVERRIDABLE_STATIC(NewStringDty);
    return std::make_shared<Dictionary<std::string, std::string>>();
}

void LuaSwap::SetGameObjPos(GameObj target, float x, float y, float z) {
    OVERRIDABLE_STATIC(SetGameObjPos, target, x, y, z);
    // A destroyed object has become null by now through OrGone, so this one test covers it as well
    // as nil, and scripts need not check first. The other setters rely on the same.
    if (target) target->transform().SetPosition({x, y, z});
}

void LuaSwap::SetGameObjPosV3(GameObj target, Vector3 value) {
    OVERRIDABLE_STATIC(SetGameObjPosV3, target, value);
    if (target) target->transform().SetPosition(value);
}

void LuaSwap::SetGameObjLocalPos(GameObj target, float x, float y, float z) {
    OVERRIDABLE_STATIC(SetGameObjLocalPos, target, x, y, z);
    if (target) target->transform().SetLocalPosition({x, y, z});
}

void LuaSwap::SetGameObjLocalPosV3(GameObj target, Vector3 value) {
    OVERRIDABLE_STATIC(SetGameObjLocalPosV3, target, value);
    if (target) target->transform().SetLocalPosition(value);
}

void LuaSwap::SetGameObjEulerAngles(GameObj target, float x, float y, float z) {
    OVERRIDABLE_STATIC(SetGameObjEulerAngles, target, x, y, z);
    if (target) target->transform().SetEulerAngles({x, y, z});
}

void LuaSwap::SetGameObjEulerAnglesV3(GameObj target, Vector3 value) {
    OVERRIDABLE_STATIC(SetGameObjEulerAnglesV3, target, value);
    // Differs from the variant with three numbers, which sets world angles. Under a parent turned
    // by 90 degrees about y, (0, 0, 0) leaves the object turned by 90 in the world here, but by 0
    // there. Scripts may rely on either.
    if (target) target->transform().SetLocalEulerAngles(value);
}

void LuaSwap::SetGameObjRotation(GameObj target, float x, float y, float z) {
    OVERRIDABLE_STATIC(SetGameObjRotation, target, x, y, z);
    if (target) target->transform().SetRotation(Quaternion::Euler({x, y, z}));
}

void LuaSwap::SetGameObjLocalRotation(GameObj target, float x, float y, float z) {
    OVERRIDABLE_STATIC(SetGameObjLocalRotation, target, x, y, z);
    if (target) target->transform().SetLocalRotation(Quaternion::Euler({x, y, z}));
}

void LuaSwap::SetGameObjRotationQua(GameObj target, Quaternion value) {
    OVERRIDABLE_STATIC(SetGameObjRotationQua, target, value);
    // The rotation is handed on as given, without normalizing it here, so the caller has to supply
    // a unit quaternion.
    if (target) target->transform().SetRotation(value);
}

void LuaSwap::SetGameObjLocalRotationQua(GameObj target, Quaternion value) {
    OVERRIDABLE_STATIC(SetGameObjLocalRotationQua, target, value);
    if (target) target->transform().SetLocalRotation(value);
}

// From here on the setters repeat the group above for a transform that the script already holds. A
// change in one group needs its twin in the other to keep the two alike.
void LuaSwap::SetTransObjPos(TransObj target, float x, float y, float z) {
    OVERRIDABLE_STATIC(SetTransObjPos, target, x, y, z);
    if (target) target->SetPosition({x, y, z});
}

void LuaSwap::SetTransObjPosV3(TransObj target, Vector3 value) {
    OVERRIDABLE_STATIC(SetTransObjPosV3, target, value);
    if (target) target->SetPosition(value);
}

void LuaSwap::SetTransObjLocalPos(TransObj target, float x, float y, float z) {
    OVERRIDABLE_STATIC(SetTransObjLocalPos, target, x, y, z);
    if (target) target->SetLocalPosition({x, y, z});
}

void LuaSwap::SetTransObjLocalPosV3(TransObj target, Vector3 value) {
    OVERRIDABLE_STATIC(SetTransObjLocalPosV3, target, value);
    if (target) target->SetLocalPosition(value);
}

void LuaSwap::SetTransObjEulerAngles(TransObj target, float x, float y, float z) {
    OVERRIDABLE_STATIC(SetTransObjEulerAngles, target, x, y, z);
    if (target) target->SetEulerAngles({x, y, z});
}

void LuaSwap::SetTransObjEulerAnglesV3(TransObj target, Vector3 value) {
    OVERRIDABLE_STATIC(SetTransObjEulerAnglesV3, target, value);
    // Local angles, as in SetGameObjEulerAnglesV3, while SetTransObjEulerAngles sets those in the
    // world.
    if (target) target->SetLocalEulerAngles(value);
}

void LuaSwap::SetTransObjRotation(TransObj target, float x, float y, float z) {
    OVERRIDABLE_STATIC(SetTransObjRotation, target, x, y, z);
    if (target) target->SetRotation(Quaternion::Euler({x, y, z}));
}

void LuaSwap::SetTransObjLocalRotation(TransObj target, float x, float y, float z) {
    OVERRIDABLE_STATIC(SetTransObjLocalRotation, target, x, y, z);
    if (target) target->SetLocalRotation(Quaternion::Euler({x, y, z}));
}

void LuaSwap::SetTransObjRotationQua(TransObj target, Quaternion value) {
    OVERRIDABLE_STATIC(SetTransObjRotationQua, target, value);
    if (target) target->SetRotation(value);
}

void LuaSwap::SetTransObjLocalRotationQua(TransObj target, Quaternion value) {
    OVERRIDABLE_STATIC(SetTransObjLocalRotationQua, target, value);
    if (target) target->SetLocalRotation(value);
}

bool LuaSwap::HasAnim(OrGone<Animation> animation, const std::string& animName) {
    OVERRIDABLE_STATIC(HasAnim, animation, animName);
    // False has two meanings: there is no component, or it has no state of that name.
    return animation && animation->GetState(animName);
}

std::shared_ptr<AnimationState> LuaSwap::GetAnimation(OrGone<Animation> animation, const std::string& animName) {
    OVERRIDABLE_STATIC(GetAnimation, animation, animName);
    // Null for a missing component and for an unknown name alike, so a caller that must tell them
    // apart has to test the component itself.
    return animation ? animation->GetState(animName) : nullptr;
}

void LuaSwap::SetAnimationTime(OrGone<Animation> animation, const std::string& animName, float timer) {
    OVERRIDABLE_STATIC(SetAnimationTime, animation, animName, timer);
    // A missing component is passed over in silence, whereas a name that an existing component
    // lacks is an error, raised below.
    if (!animation) return;
    const std::shared_ptr<AnimationState> state = animation->GetState(animName);
    if (!state) throw std::invalid_argument(animation->name() + " has no animation '" + animName + "'");
    state->time = timer;
}

SceneObject* LuaSwap::FromObjectToGameObject(OrGone<EngineObject> object) {
    OVERRIDABLE_STATIC(FromObjectToGameObject, object);
    // The conversion checks the kind at run time, so another kind of object ends in an exception
    // and not in a wrong pointer.
    return FromValue<SceneObject*>(object.get());
}

std::vector<std::string> LuaSwap::ByteArrToCharArr(const std::string& bytes) {
    OVERRIDABLE_STATIC(ByteArrToCharArr, bytes);
    std::vector<std::string> characters;
    // The byte must be unsigned: as a signed char, 0xC3 would be negative and pass the test for
    // ASCII. The three UTF-8 bytes 0x41 0xC3 0xA9 give "A", "?" and "?", so a letter beyond ASCII
    // yields several marks.
    for (const unsigned char byte : bytes) characters.emplace_back(1, byte < 0x80 ? byte : '?');
    return characters;
}

int LuaSwap::EnumToInt(int value) {
    OVERRIDABLE_STATIC(EnumToInt, value);
    Console::Log(std::to_string(value));
    return value;
}

int LuaSwap::GetNetWorkState() {
    OVERRIDABLE_STATIC(GetNetWorkState);
    // The enumeration's numbers go straight to the scripts, so reordering its values would change
    // what they see.
    return static_cast<int>(Application::network());
}

bool LuaSwap::IsNull(const Value& object) {
    OVERRIDABLE_STATIC(IsNull, object);
    // Takes a plain Value so that anything can be asked about; a number, for example, gives false.
    // The second test is needed because a destroyed object still has a value that is not null
    // itself.
    return object.IsNull() || object.IsDangling();
}

}  // namespace QX::Framework
