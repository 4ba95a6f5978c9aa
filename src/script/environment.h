#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "runtime/base/error.h"
#include "runtime/base/value.h"

struct lua_State;

namespace script {

class Interruptible;
class LuaReference;
class LuaTable;

/// An error raised by a script, with its traceback.
class ScriptError : public runtime::TracedError {
public:
    using TracedError::TracedError;
};

/// One Lua state, with the standard libraries, the built-in modules and the global `Shell`. Main thread only.
///
/// Every handle into it keeps it alive. It closes at the end of a frame, once neither a handle nor an owner is
/// left, or once it has been retired, so it never closes under a running script. As it closes, the override slots
/// that hold its functions are emptied. Afterwards a call through a handle into it fails with an error that says so.
class Environment final : public runtime::Object {
public:
    /// Gives a script's source, or nothing when it has none. It may rewrite the name, which then names the chunk.
    using Loader = std::function<std::optional<std::string>(std::string& name)>;
    /// Says why the loader has no script of that (rewritten) name, or "" when there is nothing more to say.
    using Explainer = std::function<std::string(const std::string& name)>;

    static std::shared_ptr<Environment> Create();
    /// How many are open.
    static size_t Count();
    /// A full collection in all of them.
    static void CollectAll();

    /// Has `require` ask the loader, after the built-in modules and before the loaders added earlier. When it has
    /// no script, the explainer's reason follows the name in the error of `require`.
    void AddLoader(Loader loader, Explainer explain = nullptr);
    /// Runs source text (never bytecode) with `scope` as its globals, when given. Throws `ScriptError`.
    runtime::Values Run(std::string_view source, const std::string& chunkName, const LuaTable* scope = nullptr,
                        std::span<const runtime::Value> arguments = {});
    std::shared_ptr<LuaTable> Globals();
    /// A new table in which names that it lacks fall through to the globals.
    std::shared_ptr<LuaTable> NewScope();
    /// For the environment of a module that has been switched away: it closes at the end of the frame, whatever
    /// handles into it remain. Its globals may well hold shell objects that hold its own functions, and would keep
    /// it open for ever.
    void Retire();

    // The rest is for the bridge itself.

    static Environment& Of(lua_State* state);

    /// Runs `body` on the state. Any error, Lua's or C++'s, comes out as a `ScriptError`.
    template <class Body>
    void Protect(const Body& body) {
        RunProtected([](const void* erased, lua_State* state) { (*static_cast<const Body*>(erased))(state); }, &body);
    }
    /// The one handle of the table, function or other Lua object at `index`.
    std::shared_ptr<LuaReference> Intern(lua_State* state, int index);
    /// False from the moment it begins to close: a finaliser that runs then may not make anything that would outlast
    /// the state.
    bool IsOpen() const { return state_ != nullptr; }

    ~Environment() override;

private:
    friend class LuaReference;

    struct Anchor {
        int key;
        const void* address;
    };

    Environment();
    static void CloseUnused();
    static void CloseAll();
    void Close();
    void RunProtected(void (*run)(const void*, lua_State*), const void* body);
    /// From any thread.
    void Release(Anchor anchor);
    void ReleaseDeferred();

    lua_State* state_;
    std::unique_ptr<Interruptible> interruptible_;
    std::unordered_map<const void*, std::weak_ptr<LuaReference>> handles_;
    size_t handlesAtLastCollection_ = 0;
    bool retired_ = false;
    /// How many of the shell's calls into it are under way.
    int running_ = 0;
    std::mutex deferredMutex_;
    std::vector<Anchor> deferred_;
};

/// The names of the script functions that led to the present call on this thread, innermost first. The chain
/// ends at the first native frame past the one that asks, such as a `pcall` or a `require`.
std::vector<std::string> CallingFunctions();
/// The traceback of the same; "" when no script is calling.
std::string CurrentTraceback();

}  // namespace script
