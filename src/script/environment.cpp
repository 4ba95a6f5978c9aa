/*
 * Keeps the open Lua states and carries the shell's calls into them. `Protect` hands its body to
 * `RunProtected`, which leaves it in `pendingBody` for `RunBody` to pick up under `lua_pcall`, so
 * a failure inside comes back as a `ScriptError`. `Intern` anchors a Lua object in the registry
 * and finds its handle again by address; `Release` undoes that, at once on the main thread and
 * through `deferred_` from elsewhere. At the end of a frame `CloseUnused` empties that queue
 * first, then closes what is retired or held by no one.
 */
#include "script/environment.h"

#include "runtime/base/scoped.h"
#include "runtime/loop/loop.h"
#include "script/exposure.h"
#include "script/handles.h"
#include "script/interruption.h"
#include "script/marshal.h"
#include "script/modules/built_in_modules.h"
#include "script/override.h"
#include "script/standard_libraries.h"

namespace script {
namespace {

using runtime::Value;
using runtime::Values;

/// Lua bounds the nesting within one state; this bounds it across states, as when `InitGame` keeps switching.
constexpr int maxNesting = 100;
/// Lua counts its own native calls afresh in each nested call, so the count alone does not bound the native stack.
constexpr uintptr_t maxStackBytes = 4 << 20;

// The reference held here is one of the two that `CloseUnused` subtracts as its own.
std::vector<std::shared_ptr<Environment>> open;
int nesting = 0;
// The native frame of the call that found `nesting` at 0. It means something only while calls are
// under way.
uintptr_t outermostFrame = 0;
// Written by `KeepTraceback` while the failing stack still stands, and taken by `RunProtected`
// right after the failed call.
std::string lastTraceback;

/// A script's hook, which the shell's entry into a state is made without.
struct Hook {
    explicit Hook(lua_State* state)
        : function(lua_gethook(state)), mask(lua_gethookmask(state)), count(lua_gethookcount(state)) {}

    void Restore(lua_State* state) const { lua_sethook(state, function, mask, count); }

    lua_Hook function;
    int mask;
    int count;
};

// Lives in the native frame of one `RunProtected` call. `entered` settles which side puts the hook
// back: `RunBody` once it has begun, otherwise `RunProtected`.
struct ProtectedBody {
    void (*run)(const void*, lua_State*);
    const void* body;
    Hook hook;
    bool entered = false;
};

/// The body that the next call of `RunBody` is to run. A script can find `RunBody` on the stack and call it, but
/// then there is none.
ProtectedBody* pendingBody = nullptr;

int RunBody(lua_State* state) {
    // Emptied before anything else runs, so a script that calls this function from within the body
    // finds nothing to run a second time.
    ProtectedBody* pending = std::exchange(pendingBody, nullptr);
    if (!pending) throw std::logic_error("a script cannot call this function");
    pending->entered = true;
    pending->hook.Restore(state);
    pending->run(pending->body, state);
    return 0;
}

// The message handler. It runs before the stack unwinds, which is the last moment a traceback can
// be taken. An error value of another type is turned into text first, so the caller gets a string.
// Level 1 leaves this handler out of the traceback.
int KeepTraceback(lua_State* state) {
    luaL_tolstring(state, 1, nullptr);
    luaL_traceback(state, state, nullptr, 1);
    lastTraceback = lua_tostring(state, -1);
    lua_pop(state, 1);
    return 1;
}

// The "@" makes Lua treat the name as a file name, so messages read `name:3:`. Mode "t" refuses
// bytecode. A failed load raises a Lua error, so this may be called only under protection.
void LoadText(lua_State* state, std::string_view source, const std::string& name) {
    if (luaL_loadbufferx(state, source.data(), source.size(), ("@" + name).c_str(), "t") != LUA_OK) lua_error(state);
}

struct LoaderHolder final : runtime::Object {
    Environment::Loader load;
    Environment::Explainer explain;
};

int Search(lua_State* state) {
    // A copy, because the loader may rewrite it. The explainer, the chunk and the second result
    // then all see the rewritten name.
    std::string name = luaL_checkstring(state, 1);
    const auto* loader = Read(state, lua_upvalueindex(1)).As<LoaderHolder>();
    if (!loader) ThrowDamaged("the script loader");
    const std::optional<std::string> source = loader->load(name);
    if (!source) {
        const std::string reason = loader->explain ? loader->explain(name) : "";
        Push(state, "no script '" + name + "'" + (reason.empty() ? "" : ": " + reason));
        // A lone string tells `require` that this searcher found nothing; it adds the text to its
        // error once the other searchers have failed too.
        return 1;
    }
    LoadText(state, *source, name);
    Push(state, name);
    // `require` calls the first result and passes it the second as extra data.
    return 2;
}

}  // namespace

Environment::Environment() : state_(luaL_newstate()) {
    if (!state_) throw std::bad_alloc();
    *static_cast<Environment**>(lua_getextraspace(state_)) = this;
    interruptible_ = std::make_unique<Interruptible>(state_);
}

Environment::~Environment() { Close(); }

std::shared_ptr<Environment> Environment::Create() {
    [[maybe_unused]] static const bool hooked = [] {
        runtime::Loop::On(runtime::Phase::FrameEnd).Add(CloseUnused);
        runtime::Loop::On(runtime::Phase::Shutdown).Add(CloseAll);
        return true;
    }();

    // Entered in `open` before the libraries load. Should loading throw, the entry remains without
    // an owner, and `CloseUnused` can close it.
    const auto environment = open.emplace_back(new Environment);
    environment->Protect([](lua_State* state) {
        OpenStandardLibraries(state);
        OpenMarshal(state);
        OpenShell(state);
        PreloadBuiltInModules(state);
    });
    return environment;
}

size_t Environment::Count() { return open.size(); }

void Environment::CollectAll() {
    // Walks a copy, since a finaliser may open an environment and so change `open`.
    for (const auto& environment : std::vector(open)) lua_gc(environment->state_, LUA_GCCOLLECT);
}

// Works from a coroutine too: Lua copies the main thread's extra space, which the constructor
// filled, into each new thread.
Environment& Environment::Of(lua_State* state) { return **static_cast<Environment**>(lua_getextraspace(state)); }

void Environment::AddLoader(Loader loader, Explainer explain) {
    const auto holder = std::make_shared<LoaderHolder>();
    holder->load = std::move(loader);
    holder->explain = std::move(explain);
    Protect([&](lua_State* state) {
        // Position 1 is the searcher for preloaded modules. Inserting at 2 pushes earlier loaders
        // back, so the latest one added is asked first.
        LoadText(state, "table.insert(package.searchers, 2, ...)", "shell");
        Push(state, holder);
        lua_pushcclosure(state, Boundary<Search>, 1);
        lua_call(state, 1, 0);
    });
}

Values Environment::Run(std::string_view source, const std::string& chunkName, const LuaTable* scope,
                        std::span<const Value> arguments) {
    Values results;
    Protect([&](lua_State* state) {
        LoadText(state, source, chunkName);
        // The first upvalue of a loaded chunk is `_ENV`. Replacing it redirects the chunk's global
        // names, and also pops the scope, so the chunk is back on top for `CallTop`.
        if (scope) {
            Push(state, scope);
            lua_setupvalue(state, -2, 1);
        }
        results = CallTop(state, arguments);
    });
    return results;
}

std::shared_ptr<LuaTable> Environment::Globals() {
    std::shared_ptr<LuaReference> table;
    Protect([&](lua_State* state) {
        // Read from the registry and not by the name `_G`, so a script that assigns `_G` changes
        // nothing here.
        if (lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS) != LUA_TTABLE)
            ThrowDamaged("the registry's table of globals");
        table = Intern(state, -1);
    });
    return std::dynamic_pointer_cast<LuaTable>(table);
}

std::shared_ptr<LuaTable> Environment::NewScope() {
    std::shared_ptr<LuaReference> table;
    Protect([&](lua_State* state) {
        // Only reads fall through. There is no `__newindex`, so `x = 1` in the scope stays there
        // and leaves a global `x` as it was.
        lua_newtable(state);
        lua_createtable(state, 0, 1);
        lua_pushglobaltable(state);
        lua_setfield(state, -2, "__index");
        lua_setmetatable(state, -2);
        table = Intern(state, -1);
    });
    return std::dynamic_pointer_cast<LuaTable>(table);
}

void Environment::RunProtected(void (*run)(const void*, lua_State*), const void* body) {
    if (!runtime::Loop::IsMainThread()) throw std::logic_error("scripts run on the main thread only");
    if (!state_) {
        throw std::logic_error(retired_ ? "the script environment has been closed, since its module was switched away"
                                        : "the script environment has been closed");
    }
    const auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (nesting == 0) outermostFrame = frame;
    // With `maxNesting` at 100, a hundred calls can be under way and the next one throws. The
    // stack grows downwards, so a frame more than 4 MiB below the outermost is refused too. Adding
    // to `frame`, not subtracting from `outermostFrame`, avoids a wrap below zero.
    if (nesting == maxNesting || frame + maxStackBytes < outermostFrame || !lua_checkstack(state_, 3))
        throw ScriptError("script calls are nested too deeply", "");

    const runtime::ScopedValue deeper(nesting, nesting + 1);
    const runtime::ScopedValue running(running_, running_ + 1);
    // Drops the handler and any error message on each way out. The `ScriptError` has copied its
    // texts by then.
    const runtime::Finally restore([state = state_, top = lua_gettop(state_)] { lua_settop(state, top); });
    ProtectedBody protectedBody{run, body, Hook(state_)};
    lua_pushcfunction(state_, KeepTraceback);
    lua_pushcfunction(state_, Boundary<RunBody>);
    // A call hook would be given `RunBody` as it is entered, and could call it there, and run the body out of
    // place. So the hook is put aside until the body begins. A finaliser can still run scripts before it: the
    // scope keeps this body for them.
    lua_sethook(state_, nullptr, 0, 0);
    const runtime::ScopedValue pending(pendingBody, &protectedBody);
    // No arguments and no results: a body hands its outcome back through what it captured, as
    // `Run` does with `results`. Index -2 is the handler under the function.
    const int status = lua_pcall(state_, 0, 0, -2);
    // Only if the body never began. Otherwise `RunBody` has restored the hook already, and a
    // script may have set another since, which must not be overwritten.
    if (!protectedBody.entered) protectedBody.hook.Restore(state_);
    if (status == LUA_OK) return;
    // The exchange empties the traceback, so an error that bypasses the handler, such as Lua
    // running out of memory, does not show an older one.
    throw ScriptError(lua_isstring(state_, -1) ? lua_tostring(state_, -1) : "a script failed",
                      std::exchange(lastTraceback, ""));
}

void Environment::Retire() { retired_ = true; }

std::shared_ptr<LuaReference> Environment::Intern(lua_State* state, int index) {
    if (!state_) throw std::logic_error("nothing of a script can be kept while its environment closes");
    const void* address = lua_topointer(state, index);
    if (const auto known = handles_.find(address); known != handles_.end()) {
        // An expired entry means the old handle has died but its release is still to come. A new
        // handle then takes over the entry.
        if (auto handle = known->second.lock()) return handle;
    }
    const int type = lua_type(state, index);
    lua_pushvalue(state, index);
    // The registry reference keeps the object from being collected, so its address cannot pass to
    // another object while the handle lives.
    const Anchor anchor{luaL_ref(state, LUA_REGISTRYINDEX), address};

    std::shared_ptr<LuaReference> handle;
    if (type == LUA_TFUNCTION) {
        handle = std::make_shared<LuaFunction>();
    } else if (type == LUA_TTABLE) {
        handle = std::make_shared<LuaTable>();
    } else {
        handle = std::make_shared<LuaOpaque>(type == LUA_TTHREAD);
    }
    // Each handle holds one reference to the environment, which `CloseUnused` relies on when it
    // counts owners.
    handle->environment_ = runtime::Share(*this);
    handle->anchor_ = anchor;
    handles_[address] = handle;
    return handle;
}

void Environment::Release(Anchor anchor) {
    // Another thread must not touch the Lua state, so the anchor waits for the end of the frame.
    if (!runtime::Loop::IsMainThread()) {
        const std::lock_guard lock(deferredMutex_);
        return deferred_.push_back(anchor);
    }
    if (!state_ || !lua_checkstack(state_, 2)) return;
    luaL_unref(state_, LUA_REGISTRYINDEX, anchor.key);
    const auto known = handles_.find(anchor.address);
    // The address may already belong to a newer handle, made by `Intern` before this release. Its
    // entry has not expired and stays; only the old key is given up.
    if (known != handles_.end() && known->second.expired()) handles_.erase(known);
}

void Environment::ReleaseDeferred() {
    // Main thread only: there `Release` does not take this mutex, while on another thread it would
    // lock it a second time.
    const std::lock_guard lock(deferredMutex_);
    for (const Anchor anchor : std::exchange(deferred_, {})) Release(anchor);
}

void Environment::Close() {
    // Cleared before anything else, so finalisers run by `lua_close` find the environment closed:
    // `RunProtected` and `Intern` throw, and `Release` does nothing. It also makes a second call,
    // as from the destructor, harmless.
    lua_State* state = std::exchange(state_, nullptr);
    if (!state) return;
    MarkDestroyed();
    Slot::ClearInto(*this);
    ReleaseObjects(state);
    interruptible_.reset();
    lua_close(state);
    handles_.clear();
}

void Environment::CloseUnused() {
    // By index and with a copy in hand, since a finaliser may open another environment.
    constexpr size_t ourOwn = 2;
    for (size_t index = 0; index < open.size(); ++index) {
        const std::shared_ptr<Environment> environment = open[index];
        environment->ReleaseDeferred();
        // With no owner left, no script may ever run here again and drive the collector. What garbage holds of
        // the remaining handles has to be collected from outside.
        const size_t handles = environment->handles_.size();
        // Two references are the entry in `open` and the copy here; the rest should be one per
        // handle. With 3 handles a count of 5 means no outside owner, and 6 means there is one.
        const bool ownerless = static_cast<size_t>(environment.use_count()) == ourOwn + handles;
        // A full collection is costly, so it is repeated only when the number of handles has
        // changed. If 3 handles shrink to 1, the next frame skips it as long as there is still 1.
        if (ownerless && handles > 0 && handles != environment->handlesAtLastCollection_) {
            lua_gc(environment->state_, LUA_GCCOLLECT);
            environment->handlesAtLastCollection_ = environment->handles_.size();
        }
        const bool dropped = environment->retired_ && environment->running_ == 0;
        if (!dropped && environment.use_count() > static_cast<long>(ourOwn)) continue;
        // Stepping back makes the loop visit the entry that moves into this place. At index 0 the
        // unsigned value wraps and the loop's increment brings it back to 0.
        open.erase(open.begin() + index--);
        environment->Close();
    }
}

void Environment::CloseAll() {
    // Before the states go, since the slots can hold functions that live in them.
    Slot::ClearAll();
    for (const auto& environment : std::exchange(open, {})) environment->Close();
}

std::vector<std::string> CallingFunctions() {
    std::vector<std::string> names;
    lua_Debug frame;
    for (int level = 0; callingState && lua_getstack(callingState, level, &frame); ++level) {
        lua_getinfo(callingState, "nSl", &frame);
        // A native frame has no current line. At level 0 it is the function that asks and is
        // skipped; further out it ends the chain. If `update` calls `attack`, which calls the
        // native function, the result is `attack`, `update`.
        if (frame.currentline < 0 && level == 0) continue;
        if (frame.currentline < 0) break;
        names.emplace_back(frame.name ? frame.name : frame.short_src);
    }
    return names;
}

std::string CurrentTraceback() {
    if (!callingState || !lua_checkstack(callingState, LUA_MINSTACK)) return "";
    luaL_traceback(callingState, callingState, nullptr, 0);
    // Copied before the pop, after which Lua may collect the string.
    std::string traceback = lua_tostring(callingState, -1);
    lua_pop(callingState, 1);
    return traceback;
}

}  // namespace script
