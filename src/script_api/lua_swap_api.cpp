#include "modules/lua_swap.h"
#include "runtime/animation/animation.h"
#include "runtime/graphics/renderer.h"
#include "runtime/scene/scene_object.h"
#include "script/api.h"

namespace {

using QX::Framework::LuaSwap;

void Bind(script::Api& api) {
    api.Class<LuaSwap>("QX.Framework.LuaSwap")
        .Constructor<>()
        .Static("GetLuaTableFromAObject", &LuaSwap::GetLuaTableFromAObject)
        .Static("GetLuaTableFromSkinnedMeshRendererObjects", &LuaSwap::GetLuaTableFromSkinnedMeshRendererObjects)
        .Static("GetLuaTableFromMeshRendererObjects", &LuaSwap::GetLuaTableFromMeshRendererObjects)
        .Static("GetLuaTableFromRendererObjects", &LuaSwap::GetLuaTableFromRendererObjects)
        .Static("GetLuaTableFromBoxColliderObjects", &LuaSwap::GetLuaTableFromBoxColliderObjects)
        .Static("GetLuaTableFromListObject", &LuaSwap::GetLuaTableFromListObject)
        .Static("GetLuaTableFromDtyObject", &LuaSwap::GetLuaTableFromDtyObject)
        .Static("GetListObjectFromLuaTable", &LuaSwap::GetListObjectFromLuaTable)
        .Static("GetDictionaryObjectFromLuaTable", &LuaSwap::GetDictionaryObjectFromLuaTable)
        .Static("NewList", &LuaSwap::NewList)
        .Static("NewVector3List", &LuaSwap::NewVector3List)
        .Static("NewSpriteList", &LuaSwap::NewSpriteList)
        .Static("NewSpriteDty", &LuaSwap::NewSpriteDty)
        .Static("NewObjectDty", &LuaSwap::NewObjectDty)
        .Static("NewStringDty", &LuaSwap::NewStringDty)
        .Static("SetGameObjPos", &LuaSwap::SetGameObjPos)
        .Static("SetGameObjPosV3", &LuaSwap::SetGameObjPosV3)
        .Static("SetGameObjLocalPos", &LuaSwap::SetGameObjLocalPos)
        .Static("SetGameObjLocalPosV3", &LuaSwap::SetGameObjLocalPosV3)
        .Static("SetGameObjEulerAngles", &LuaSwap::SetGameObjEulerAngles)
        .Static("SetGameObjEulerAnglesV3", &LuaSwap::SetGameObjEulerAnglesV3)
        .Static("SetGameObjRotation", &LuaSwap::SetGameObjRotation)
        .Static("SetGameObjLocalRotation", &LuaSwap::SetGameObjLocalRotation)
        .Static("SetGameObjRotationQua", &LuaSwap::SetGameObjRotationQua)
        .Static("SetGameObjLocalRotationQua", &LuaSwap::SetGameObjLocalRotationQua)
        .Static("SetTransObjPos", &LuaSwap::SetTransObjPos)
        .Static("SetTransObjPosV3", &LuaSwap::SetTransObjPosV3)
        .Static("SetTransObjLocalPos", &LuaSwap::SetTransObjLocalPos)
        .Static("SetTransObjLocalPosV3", &LuaSwap::SetTransObjLocalPosV3)
        .Static("SetTransObjEulerAngles", &LuaSwap::SetTransObjEulerAngles)
        .Static("SetTransObjEulerAnglesV3", &LuaSwap::SetTransObjEulerAnglesV3)
        .Static("SetTransObjRotation", &LuaSwap::SetTransObjRotation)
        .Static("SetTransObjLocalRotation", &LuaSwap::SetTransObjLocalRotation)
        .Static("SetTransObjRotationQua", &LuaSwap::SetTransObjRotationQua)
        .Static("SetTransObjLocalRotationQua", &LuaSwap::SetTransObjLocalRotationQua)
        .Static("HasAnim", &LuaSwap::HasAnim)
        .Static("GetAnimation", &LuaSwap::GetAnimation)
        .Static("SetAnimationTime", &LuaSwap::SetAnimationTime)
        .Static("FromObjectToGameObject", &LuaSwap::FromObjectToGameObject)
        .Static("ByteArrToCharArr", &LuaSwap::ByteArrToCharArr)
        .Static("EnumToInt", &LuaSwap::EnumToInt)
        .Static("GetNetWorkState", &LuaSwap::GetNetWorkState)
        .Static("IsNull", &LuaSwap::IsNull);
}

const script::Binding binding(Bind);

}  // namespace
