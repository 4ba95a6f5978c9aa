#pragma once

#include "core/calls/qx_entry.h"
#include "runtime/base/event.h"

namespace QX::Framework {

/// The hooks and slots through which the shell drives the scripts. They survive module switches; only the two
/// frame hooks are bound anew. A script may set a slot to nil, so fire them with `QXEntry::Fire`.
class GameLoop {
public:
    /// Takes the frame's scaled and unscaled delta time.
    using luaUpdate = std::function<void(float, float)>;
    using luaFixeUpdate = std::function<void(float)>;
    using Slot = std::shared_ptr<QXEntry>;

    /// Binds the frame hooks to the current module's globals "Update" and "FixUpdate", each on its own: a global
    /// that is missing or is not a function leaves its hook empty, and the second case throws once both are set.
    static void InitParam();

    static inline luaUpdate _luaUpdate;
    static inline luaFixeUpdate _luaFixeUpdate;

    /// Raised every frame, right after `_luaUpdate`. The shell raises none of the other events.
    static inline runtime::Event<> onUpdate;
    static inline runtime::Event<> onStart, onEnable, onDisable, onFixedUpdate, onLateUpdate, onDestroy,
        onApplicationQuit;
    static inline runtime::Event<bool> onApplicationFocus, onApplicationPause;

    /// (manifest text, 1), when a legacy module has loaded.
    static inline Slot luaLoadResourceDoneCallBack = std::make_shared<QXEntry>();
    /// (JSON text), for an answer of the platform.
    static inline Slot luaSDKCallBack = std::make_shared<QXEntry>();
    static inline Slot luaOnDestroy = std::make_shared<QXEntry>();
    /// (paused)
    static inline Slot luaOnApplicationPause = std::make_shared<QXEntry>();
    /// (has focus, was away long)
    static inline Slot luaOnApplicationFocus = std::make_shared<QXEntry>();
    /// (reply text, cell type), for a web-service reply.
    static inline Slot luaCellServiceCallBack = std::make_shared<QXEntry>();
    /// When the frame rate has stayed low.
    static inline Slot luaFpsTipsCallBack = std::make_shared<QXEntry>();

    // For the scripts' own use: the shell never fires these.
    static inline Slot luaStart = std::make_shared<QXEntry>();
    static inline Slot luaLastUpdate = std::make_shared<QXEntry>();
    static inline Slot LuaOnGameSceneMsgCallBack = std::make_shared<QXEntry>();
    static inline Slot LuaOnGameActionMsgCallBack = std::make_shared<QXEntry>();
    static inline Slot luaFingersCallBack = std::make_shared<QXEntry>();
    static inline Slot luaChangeAttactView = std::make_shared<QXEntry>();
    static inline Slot luaHintDlgCallBack = std::make_shared<QXEntry>();
};

}  // namespace QX::Framework
