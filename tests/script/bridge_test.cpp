/*
 * Checks the bridge between C++ and Lua in both directions: values, lists, events, errors,
 * overrides, routines and the lifetime of objects and environments. The Zoo classes mark their
 * methods as overridable and are bound to Lua by a static Binding; the Bridge fixture then puts
 * the Animal class and one shared animal, rex, into Lua's globals. Tests run short Lua chunks and
 * compare their results, joined by spaces, or their error text, often next to the C++ state of the
 * same objects. Calls from other threads and the closing of environments wait for frames to be
 * run.
 */
#include <lua.hpp>
#include <map>
#include <thread>

#include "runtime/loop/loop.h"
#include "script/api.h"
#include "script/handles.h"
#include "script/override.h"
#include "support/fixtures.h"

using namespace runtime;

namespace Zoo {

enum class Diet { Plants = 1, Meat = 2 };

// Is not bound to the script API, so Lua holds one as an opaque handle that it can pass back but
// not look into.
struct Secret {
    int value;
};

class Animal : public Object {
public:
    explicit Animal(std::string givenName) {
        // An override takes the place of the rest of the constructor and so has to set the name
        // itself. The hook must stand before the move, after which givenName no longer has a known
        // value.
        OVERRIDABLE_NEW(Animal, givenName);
        name = std::move(givenName);
    }

    int Feed(int portions, bool twice) {
        OVERRIDABLE(Feed, portions, twice);
        return fed += twice ? 2 * portions : portions;
    }
    std::string Feed(const std::string& food) {
        OVERRIDABLE(Feed, food);
        return name + " eats " + food;
    }
    static bool Halve(int& number, Secret secret) {
        // std::ref lets an override's second result be written back to the caller's number; passed
        // by value, the change would be lost.
        OVERRIDABLE_STATIC(Halve, std::ref(number), secret);
        number /= secret.value;
        return true;
    }
    // Counts each frame after waking from it, so a nap of 3 adds 3; zero or less ends without
    // waiting. A member coroutine keeps a bare pointer to its object, so the animal has to stay
    // alive until the nap ends.
    Routine Nap(int frames) {
        OVERRIDABLE_ROUTINE(Nap, frames);
        for (; frames > 0; --frames, ++napped) co_await NextFrame();
    }

    std::string name;
    int fed = 0;
    int napped = 0;
    Event<int> onFed;
    std::function<int(int)> trick;
    // Held by shared pointer so that Lua can keep the list itself rather than a copy, and writes
    // on either side show on the other.
    SharedList<std::string> toys = std::make_shared<List<std::string>>();
    SharedDictionary<std::string, int> weights = std::make_shared<Dictionary<std::string, int>>();
};

class Cat final : public Animal {
public:
    Cat() : Animal("cat") {}
};

// Built during static initialisation, before the tests run. Select picks an overload by its
// parameter types, and Defaults fills in a trailing argument that the script left out. The order
// of the two Feed overloads matters, since a single argument that fits neither is reported in the
// words of the first. Scripts can assign to name and trick, bound as fields, but not to fed, bound
// as a property.
const script::Binding binding([](script::Api& api) {
    api.Enum<Diet>("Zoo.Diet", {{"Plants", Diet::Plants}, {"Meat", Diet::Meat}});
    api.Class<Animal>("Zoo.Animal")
        .Constructor<std::string>()
        .Method("Feed", script::Select<int, bool>(&Animal::Feed), script::Defaults(false))
        .Method("Feed", script::Select<const std::string&>(&Animal::Feed))
        .Method("Nap", &Animal::Nap)
        .Static("Halve", &Animal::Halve)
        .Static("Two", [] { return Secret{2}; })
        .Static("Stray", []() -> std::shared_ptr<Animal> { return std::make_shared<Cat>(); })
        .Static("Same", [](const Value& value) { return value; })
        .Static("Count", [](const Values& values) { return values.size(); })
        .Static("Reversed", [](std::vector<uint8_t> bytes) { return std::vector(bytes.rbegin(), bytes.rend()); })
        .Static("Sum", [](std::array<int, 2> pair) { return pair[0] + pair[1]; })
        .Static("Weight",
                [](const std::string& kind) {
                    return std::map<std::string, int>{{"cat", 4}}.at(kind);
                })
        .Field("name", &Animal::name)
        .Field("trick", &Animal::trick)
        .Property("fed", &Animal::fed)
        .Property("toys", &Animal::toys)
        .Property("weights", &Animal::weights)
        .Event("onFed", &Animal::onFed);
    // Naming Animal as the base lets a Cat use the members bound there. No Constructor is bound,
    // so a script cannot create one itself and gets it from Stray.
    api.Class<Cat, Animal>("Zoo.Cat").Method("Purr", [](Cat&) { return "purr"; });
});

}  // namespace Zoo

class Bridge : public RuntimeTest {
protected:
    Bridge() { Lua("Animal, rex = Shell.Zoo.Animal, ...", {rex}); }

    /// Gives the environment's scripts Lua's unrestricted debug library, with which they can do what native code could.
    static void OpenUnrestrictedDebug(script::Environment& environment) {
        environment.Protect([](lua_State* state) {
            luaopen_debug(state);
            lua_setglobal(state, "debug");
        });
    }

    const std::shared_ptr<Zoo::Animal> rex = std::make_shared<Zoo::Animal>("rex");
};

TEST_F(Bridge, ValuesCrossByTheirConventions) {
    // The first two calls of Feed add 2 and 4, hence 6. A reference parameter comes back as an
    // extra result, so Halve gives true and 10 / 2 = 5. For Count, no argument and a lone nil both
    // mean no values, a sequence is spread into its items, and a table with other keys is one
    // value. Stray is declared to return an Animal, yet Lua sees the Cat it really is.
    const std::pair<const char*, const char*> cases[] = {
        {"return rex:Feed(2), rex:Feed(2, true), rex:Feed('hay'), rex.fed", "2 6 rex eats hay 6"},
        {"return Animal.Halve(10, Animal.Two())", "true 5"},
        {"return Shell.Zoo.Diet.Meat, math.type(Animal.Same(3)), math.type(Animal.Same(3.0))", "2 integer float"},
        {"return #Animal.Same('a\\0b'), table.concat(Animal.Reversed{1, 2, 3})", "3 321"},
        {"return Animal.Count(), Animal.Count(nil), Animal.Count(1, 2), Animal.Count{1, 2, 3}, Animal.Count{a = 1}",
         "0 0 2 3 1"},
        {"return Animal.Stray():Purr(), Animal.Stray().name, rex.Purr", "purr cat nil"},
        {"local t, co = {}, coroutine.create(print); return Animal.Same(t) == t, Animal.Same(co) == co, "
         "Animal.Same(Animal) == Animal, ({[rex] = 1})[Animal.Same(rex)]",
         "true true true 1"},
        {"local v = Runtime.Vector3(1, 2) + 2 * Runtime.Vector3.one; return tostring(v), v == Runtime.Vector3(3, 4, 2)",
         "(3, 4, 2) true"},
    };
    for (const auto& [source, results] : cases) EXPECT_EQ(Lua(source), results) << source;
}

TEST_F(Bridge, ListsAndDictionariesCrossByReference) {
    rex->weights->entries = {{"a", 1}, {"b", 2}};
    // Writing one past the end appends, which is how both toys get in, and reading there gives
    // nil. Entries are removed while pairs is walking them, and that must not lose the ones still
    // to come.
    EXPECT_EQ(Lua(R"(
        local toys, seen = rex.toys, ""
        toys[1] = "ball"
        toys[#toys + 1] = "rope"
        for key, weight in pairs(rex.weights) do seen = seen .. key .. weight; rex.weights[key] = nil end
        for _, toy in ipairs(toys) do seen = seen .. toy end
        return seen, toys[3], toys == rex.toys)"),
              "a1b2ballrope nil true");
    EXPECT_THAT(rex->toys->items, ElementsAre("ball", "rope"));
    EXPECT_THAT(rex->weights->entries, IsEmpty());
}

TEST_F(Bridge, MisuseIsALuaErrorThatNamesTheMember) {
    // The object is destroyed here, but its Lua value stays in gone for the cases below. Those
    // that assign to gone fail before the assignment and so leave it as it is.
    Lua("gone = Runtime.SceneObject('Gone'); gone:DestroyImmediate()");
    RunFrames();
    // With three numbers no overload fits by count, so the error lists the argument types instead
    // of blaming one argument. rex has no toys here, which leaves position 1, where a write would
    // append, as the one place that can be written: hence "5 is outside 1 to 1".
    const std::pair<const char*, const char*> cases[] = {
        {"rex:Feed({})", "Zoo.Animal.Feed: bad argument #1 (integer expected, got table)"},
        {"rex:Feed(1, 2, 3)", "Zoo.Animal.Feed: no overload takes (Zoo.Animal, number, number, number)"},
        {"rex:Feed(Animal)", "Zoo.Animal.Feed: bad argument #1 (integer expected, got class)"},
        {"rex:Feed(Animal.Two())", "Zoo.Animal.Feed: bad argument #1 (integer expected, got handle)"},
        {"rex:Feed(io.stdout)", "Zoo.Animal.Feed: bad argument #1 (integer expected, got userdata)"},
        {"rex:Feed(rex:Nap(1))", "Zoo.Animal.Feed: bad argument #1 (integer expected, got Runtime.Routine)"},
        {"gone = Runtime.SceneObject().transform:StartRoutine(print)",
         "Runtime.Component.StartRoutine: bad argument #1 (Runtime.Routine expected, got function)"},
        {"gone = Runtime.SceneObject().transform:StartRoutine(coroutine.create(print))",
         "Runtime.Component.StartRoutine: bad argument #1 (Runtime.Routine expected, got coroutine)"},
        {"Shell.UIScroller.Reset(5, 1)", "UIScroller.Reset: bad object (UIScroller expected, got number)"},
        {"rex.Nap(1)", "Zoo.Animal.Nap: bad argument #1 (integer expected, got no value)"},
        {"Animal.Nap()", "Zoo.Animal.Nap: bad object (Zoo.Animal expected, got no value; call it with ':')"},
        {"Animal.Halve()", "Zoo.Animal.Halve: bad argument #1 (integer expected, got no value)"},
        {"Animal.Halve(1)", "Zoo.Animal.Halve: bad argument #2 (handle expected, got no value)"},
        {"Animal()", "Zoo.Animal.new: bad argument #1 (string expected, got no value)"},
        {"Animal.Sum{1, 2, 3}", "Zoo.Animal.Sum: bad argument #1 (at most 2 items expected, got 3)"},
        {"Animal.Weight('dog')", "Zoo.Animal.Weight: there is no entry with that key"},
        {"Runtime.Mesh():GetVertex(0)", "Runtime.Mesh.GetVertex: a position is outside the data"},
        {"rex.Nap(Animal.Two(), 1)", "Zoo.Animal.Nap: bad object"},
        {"rex.Nap(io.stdout, 1)", "Zoo.Animal.Nap: bad object"},
        {"rex:Nap(1.5)", "integer expected, got number"},
        {"Animal.Reversed{256}", "Zoo.Animal.Reversed: bad argument #1 (256 is outside 0 to 255)"},
        {"rex.fed = 1", "Zoo.Animal.fed cannot be assigned"},
        {"rex.nmae = 1", "Zoo.Animal has no field 'nmae'"},
        {"rex.name = {}", "Zoo.Animal.name: string expected, got table"},
        {"Animal.name = 'x'", "Zoo.Animal.name: it belongs to an object"},
        {"rex.toys[5] = 'x'", "5 is outside 1 to 1"},
        {"Shell.Zoo.Cat()", "Zoo.Cat cannot be constructed"},
        {"gone:SetActive(true)",
         "Runtime.SceneObject.SetActive: bad object (Runtime.SceneObject expected, got a destroyed object)"},
        {"return gone.name", "Runtime.EngineObject.name: the object has been destroyed"},
        {"Runtime.SceneObject():AddComponent(Animal)", "Zoo.Animal cannot be added as a component"},
        {"getmetatable(rex).__gc(rex)", "attempt to index a boolean value"},
        {"assert(load(string.dump(function() end)))", "attempt to load a binary chunk"},
        {"Shell.Override('Zoo.Animal', 'Fly', print)", "Zoo.Animal.Fly cannot be overridden"},
    };
    for (const auto& [source, message] : cases) {
        const std::string error = LuaError(source);
        EXPECT_THAT(error, HasSubstr(message)) << source;
        // Nothing of C++ itself: no type, no function of its library, no size as it holds one.
        EXPECT_THAT(error, Not(testing::ContainsRegex("::|<|__|runtime\\.|script\\.|std\\.|[0-9]{10}"))) << source;
    }
}

TEST_F(Bridge, WhatAScriptDoesToTheBridgesLuaSideIsALuaErrorAndNoCrash) {
    // Each case damages an environment of its own, through the registry, a metatable or an upvalue, then uses it.
    // A script's own debug library refuses much of that damage, with the error in the second column (none when it
    // lets it be done). Native code could do it all the same, as each case then does with Lua's unrestricted debug
    // library, and the bridge's outcome is in the third.
    constexpr const char* tools = R"(Animal, rex, coin = Shell.Zoo.Animal, ...
        registry = debug.getregistry()
        function Every(kind, value) for key in pairs(registry) do if type(key) == kind then registry[key] = value end end end
        function Cache(object) return select(2, debug.getupvalue(debug.getmetatable(object).__index, 2)) end
        function Upvalue(f) return select(2, debug.getupvalue(f, 1)) end
        local _ = rex.name, coin.name)";
    constexpr const char* registry = "the registry cannot be changed by a script";
    constexpr const char* metatable = "bad argument #1 to 'setmetatable' (a userdata's metatable cannot be changed";
    constexpr const char* upvalue = "bad argument #1 to 'setupvalue' (a native function's upvalues cannot be changed";
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // The registry's entries: the table of objects, the metatables and the table of classes.
        {"Every('userdata', nil); Shell.Runtime.SceneObject('Coin')", registry,
         "Runtime.SceneObject.new: the registry's table of objects has been damaged by a script"},
        {"Every('userdata', 5); return rex.toys[1]", registry,
         "Zoo.Animal.toys: the registry's table of objects has been damaged by a script"},
        {"Every('userdata', {}); return Animal('cat').name", registry,
         "Zoo.Animal.new: the metatable of Zoo.Animal has been damaged by a script"},
        {"Every('userdata', {}); return Shell.Zoo.Cat.Stray():Purr(), Shell.Runtime.Vector3(1, 2, 3).y", registry,
         "purr 2"},
        // The metatables' fields. Where the bridge is not asked, Lua raises its own error.
        {"debug.getmetatable(rex).__gc = tostring; Animal('cat')", nullptr,
         "Zoo.Animal.new: the metatable of Zoo.Animal has been damaged by a script"},
        {"debug.getmetatable(rex).__index = 5; return rex.name", nullptr, "attempt to index a number value"},
        {"debug.getmetatable(rex).__tostring = nil; debug.getmetatable(rex).__name = {}; return tostring(rex):sub(1, "
         "9)",
         nullptr, "userdata:"},
        {"debug.setmetatable(io.stdout, debug.getmetatable(rex)); return io.stdout.name", metatable,
         "Zoo.Animal.name: Zoo.Animal expected, got userdata"},
        {"debug.setmetatable(io.stdout, debug.getmetatable(rex)); io.stdout:Feed(1)", metatable,
         "Zoo.Animal.Feed: bad object (Zoo.Animal expected, got userdata)"},
        // The upvalues of the bridge's functions, and the members they cache.
        {"debug.setupvalue(debug.getmetatable(rex).__index, 1, 5); return rex.name", upvalue,
         "the object's metatable has been damaged by a script"},
        {"debug.setupvalue(debug.getmetatable(rex).__newindex, 2, 5); rex.name = 'cat'", upvalue,
         "the object's metatable has been damaged by a script"},
        {"debug.setupvalue(debug.getmetatable(rex).__index, 2, 5); return rex.name", upvalue,
         "attempt to index a number value"},
        {"for key in pairs(registry) do if type(key) == 'userdata' then Cache(rex).name = key; assert(rex.name == "
         "'rex') end end",
         nullptr, ""},
        {"Cache(rex).name = Cache(coin).name; return rex.name", nullptr,
         "Runtime.EngineObject.name: Runtime.EngineObject expected, got Zoo.Animal"},
        {"debug.setupvalue(rex.Feed, 1, 5); return rex:Feed(1)", upvalue, "this function has been damaged by a script"},
        {"debug.setupvalue(rex.Feed, 1, Upvalue(coin.SetActive)); return rex:Feed(true)", upvalue,
         "Runtime.SceneObject.SetActive: bad object (Runtime.SceneObject expected, got Zoo.Animal)"},
        {"debug.setupvalue(debug.getmetatable(Animal).__call, 1, 5); Animal('cat')", upvalue,
         "the class's metatable has been damaged by a script"},
        {"local walk = pairs(rex.toys); debug.setupvalue(walk, 1, {}); walk()", upvalue,
         "the function has been damaged by a script"},
        {"debug.setupvalue(package.searchers[2], 1, 5); require('anything')", upvalue,
         "the script loader has been damaged by a script"},
        {"local json = require('rapidjson'); debug.setupvalue(json.decode, 1, 5); json.decode('[1]')", upvalue,
         "rapidjson.decode has been damaged by a script"},
        // The bridge's own functions on the stack.
        {"debug.getinfo(2, 'f').func(5)", nullptr, "a script cannot call this function"},
    };
    for (const auto& [source, refusal, outcome] : cases) {
        for (const bool unrestricted : {false, true}) {
            // A fresh environment for each run keeps the damage of one case away from the next and
            // from the fixture's own environment.
            const std::shared_ptr<script::Environment> environment = script::Environment::Create();
            if (unrestricted) OpenUnrestrictedDebug(*environment);
            environment->AddLoader([](std::string&) { return std::nullopt; });
            // In the tools, Every overwrites the registry entries whose keys have a given type,
            // Cache reaches the table of looked-up members behind __index, and Upvalue reads a
            // function's first upvalue. Their last line reads a name from each object, so that
            // metatables and caches are in use before a case damages them.
            environment->Run(tools, "tools", nullptr, Values{rex, Value(&Add<Component>("Coin").sceneObject())});
            std::string results;
            const std::string error = ErrorOf([&] { results = RunIn(*environment, source); });
            const char* expected = refusal && !unrestricted ? refusal : outcome;
            EXPECT_THAT(error.empty() ? results : error, HasSubstr(expected))
                << source << (unrestricted ? ", done by native code" : "");
            // An empty outcome would match any text, so for that row the absence of an error is
            // checked separately.
            EXPECT_TRUE(*expected != '\0' || error.empty()) << source << ": " << error;
        }
    }
}

TEST_F(Bridge, AHandleWhoseLuaValueAScriptHasTakenFromTheRegistryThrows) {
    Lua("rex.trick = function(n) return n end");
    const std::shared_ptr<script::LuaTable> globals = lua().Globals();
    constexpr const char* takeEveryHold =
        "local registry = debug.getregistry()\n"
        "for key in pairs(registry) do if math.type(key) == 'integer' then registry[key] = 5 end end";
    EXPECT_THAT(LuaError(takeEveryHold), HasSubstr("the registry cannot be changed by a script"));
    EXPECT_EQ(rex->trick(1), 1);

    // What native code could do all the same.
    OpenUnrestrictedDebug(lua());
    Lua(takeEveryHold);
    constexpr const char* lost = "the registry's hold on a Lua value has been damaged by a script";
    EXPECT_THAT(ErrorOf([&] { rex->trick(1); }), HasSubstr(lost));
    EXPECT_THAT(ErrorOf([&] { globals->Get("Animal"); }), HasSubstr(lost));
    // Lua keeps its table of globals in the registry under an integer key, so overwriting those
    // keys takes it too.
    EXPECT_THAT(ErrorOf([&] { lua().Globals(); }), HasSubstr("the registry's table of globals has been damaged"));
}

TEST_F(Bridge, AScriptErrorReachesCppWithItsTraceback) {
    Lua("local function deep() error('boom') end; rex.trick = function() deep() end");
    try {
        rex->trick(1);
        FAIL();
    } catch (const script::ScriptError& error) {
        // what() carries the position and message alone; the Lua call path, here with the name
        // deep, is kept apart in stackTrace().
        EXPECT_STREQ(error.what(), "test:1: boom");
        EXPECT_THAT(error.stackTrace(), HasSubstr("'deep'"));
    }
}

TEST_F(Bridge, RunawayRecursionThroughCoroutinesIsALuaError) {
    // Each round goes 80 levels deep through string.gsub callbacks inside a new coroutine, then
    // calls the entry function again, which starts the next round. The recursion has no end of its
    // own and passes through Lua, C and C++, so a limit has to stop it before the native stack
    // runs out.
    EXPECT_THAT(LuaError(R"(
        local entry = Shell.QXEntry()
        local function Descend(levels)
            if levels == 0 then return entry:Call() end
            string.gsub("a", ".", function() Descend(levels - 1) end)
        end
        entry:SetEntryFunction(function() coroutine.wrap(Descend)(80) end)
        entry:Call())"),
                HasSubstr("nested too deeply"));
}

TEST_F(Bridge, EventsTellFunctionsApartAndOutliveTheCoroutineThatAddedThem) {
    Lua(R"(total = 0
        local function Once(n) total = total + 100 * n; rex.onFed:Remove(Once) end
        coroutine.wrap(function() rex.onFed:Add(Once); rex.onFed:Add(function(n) total = total + n end) end)()
        collectgarbage())");
    // This event adds 100 from Once, which removes itself while the event is being raised, and 1
    // from the other function, which must still be called. The next event adds 2 alone, giving
    // 103.
    rex->onFed(1);
    rex->onFed(2);
    EXPECT_EQ(Lua("return total"), "103");
}

TEST_F(Bridge, ACallFromAnotherThreadIsMadeOnTheMainOne) {
    Lua("rex.onFed:Add(function(n) got = n end)");
    std::thread([this] {
        rex->onFed(7);
        rex->onFed.Clear();
    }).join();
    // The thread has been joined, so the call was made; nil shows that it waits for a frame. It
    // must still arrive although the event was cleared right after.
    EXPECT_EQ(Lua("return got"), "nil");
    RunFrames();
    EXPECT_EQ(Lua("return got"), "7");
}

TEST_F(Bridge, AnEnvironmentClosesAtTheEndOfTheFrameInWhichItsLastHandleGoes) {
    // The stray's trick is a handle too, but only garbage holds it.
    script::Environment::Create()->Run(
        "(...).trick = function(n) return n + 1 end; Shell.Zoo.Animal.Stray().trick = print", "other", nullptr,
        Values{rex});
    RunFrames();
    EXPECT_EQ(rex->trick(1), 2);
    rex->trick = nullptr;
    // Still two, the fixture's and the other one: dropping the last handle closes nothing until a
    // frame ends.
    EXPECT_EQ(script::Environment::Count(), 2);
    RunFrames();
    EXPECT_EQ(script::Environment::Count(), 1);
}

TEST_F(Bridge, AClosedEnvironmentHasLetGoOfItsObjectsThoughAScriptTookTheirFinaliser) {
    auto cat = std::make_shared<Zoo::Animal>("cat");
    const std::weak_ptr<Zoo::Animal> watched = cat;
    // Without __gc, collecting the Lua value no longer lets go of the C++ object, so closing the
    // environment has to release it by other means.
    script::Environment::Create()->Run("debug.getmetatable((...)).__gc = nil", "other", nullptr, Values{cat});
    cat.reset();
    RunFrames();
    EXPECT_EQ(script::Environment::Count(), 1);
    EXPECT_TRUE(watched.expired());
}

TEST_F(Bridge, RequireAsksTheNewestLoaderFirstAndTakesTextOnly) {
    // The text under "binary" begins with the signature of a precompiled Lua chunk, which is
    // refused although a loader supplied it. The one under "rapidjson" must not be used, since the
    // module of that name is found before the loaders are asked.
    const std::map<std::string, std::string> older = {{"old", "return 'old'"},
                                                      {"both", "return 'older'"},
                                                      {"rapidjson", "return 'impostor'"},
                                                      {"binary", std::string("\x1bLua\x54", 5)}};
    lua().AddLoader([older](std::string& name) -> std::optional<std::string> {
        // An exception from a loader reaches the script as an error, unlike nullopt, which passes
        // the question on to the next loader.
        if (name == "broken") throw std::runtime_error("the disk is gone");
        const auto found = older.find(name);
        return found == older.end() ? std::nullopt : std::optional(found->second);
    });
    lua().AddLoader([](std::string& name) -> std::optional<std::string> {
        if (name != "both") return std::nullopt;
        // The loader may rewrite the name, and the script then carries it as its chunk name, seen
        // with '@' in front.
        name = "scripts/both.lua";
        return "return 'newer ' .. debug.getinfo(1, 'S').source";
    });
    EXPECT_EQ(Lua("return require('old'), require('both'), type(require('rapidjson'))"),
              "old newer @scripts/both.lua table");
    const std::pair<const char*, const char*> failures[] = {
        {"require('binary')", "attempt to load a binary chunk"},
        {"require('broken')", "the disk is gone"},
        {"require('none')", "no script 'none'"},
    };
    for (const auto& [source, message] : failures) EXPECT_THAT(LuaError(source), HasSubstr(message)) << source;
}

TEST_F(Bridge, TablesAndFunctionsCrossBetweenEnvironments) {
    const Values made = script::Environment::Create()->Run(
        "local t = {n = 4, f = function(x) return x * 2 end}; t.me = t; return t", "other");
    // Identity has to survive the crossing: a table that contains itself still equals its own
    // field, and a function sent through C++ and back is the same value.
    EXPECT_EQ(Lua("local t = ...; return type(t), t.me == t, t.f(t.n), Animal.Same(t.f) == t.f", made),
              "table true 8 true");
}

TEST_F(Bridge, AnOverrideReplacesOrWrapsAMethodOnTheMainThreadOnly) {
    // Both overloads of Feed arrive in this one override, which tells them apart by the type of
    // what. Feed called from within it runs the C++ body and not the override again, so the call
    // ends: 100 + 2 * 1 = 102.
    Lua("Shell.Override('Zoo.Animal', 'Feed', function(self, what, twice) "
        "return type(what) == 'string' and 'no ' .. what or 100 + self:Feed(what, twice) end)");
    EXPECT_EQ(rex->Feed(1, true), 102);
    EXPECT_EQ(rex->Feed("hay"), "no hay");
    std::thread([this] { EXPECT_EQ(rex->Feed("hay"), "rex eats hay"); }).join();

    Lua("Shell.Override('Zoo.Animal', 'Feed', function() error('refused') end)");
    EXPECT_THAT(ErrorOf([&] { rex->Feed("hay"); }), HasSubstr("refused"));
    // Asked twice, because a failed override must leave its slot as it was; if it still counted as
    // running, this call would go to the C++ body.
    EXPECT_THAT(ErrorOf([&] { rex->Feed("hay"); }), HasSubstr("refused"));
    Lua("Shell.Override('Zoo.Animal', 'Feed', nil)");
    EXPECT_EQ(rex->Feed("hay"), "rex eats hay");
}

TEST_F(Bridge, StaticMethodsConstructorsAndRoutinesHaveSlots) {
    // Inside the override, the C++ Halve gives 9 / 3 = 3 and one more makes 4; that second result
    // goes back into number, while false is returned.
    Lua(R"(Shell.Override("Zoo.Animal", "Halve", function(n, secret) return false, 1 + select(2, Animal.Halve(n, secret)) end)
           Shell.Override("Zoo.Animal", "new", function(self, name) self.name = name:upper(); made = self end)
           Shell.Override("Zoo.Animal", "Nap", function(self, frames) return self:Nap(frames * 2) end))");
    int number = 9;
    EXPECT_FALSE(Zoo::Animal::Halve(number, {3}));
    EXPECT_EQ(number, 4);
    // Stray makes a Cat, but the override runs inside the Animal constructor, when the object is
    // not yet a Cat. The value stored in made must nevertheless equal the finished cat and be able
    // to purr.
    EXPECT_EQ(Lua("local cat = Animal.Stray(); return cat.name, cat == made, made:Purr()"), "CAT true purr");

    // This object has no shared owner and is gone at the end of the statement, so made must know
    // it as destroyed rather than reach for it.
    Zoo::Animal("on the stack");
    EXPECT_THAT(LuaError("return made.name"), HasSubstr("destroyed"));

    Await(rex->Nap(2));
    EXPECT_EQ(rex->napped, 4);
}

TEST_F(Bridge, AScriptBuildsAndDrivesAScene) {
    // The script keeps no reference to the temporary animal, so its routine must hold it through
    // the collection while the nap goes on. The coin's x is the shelf's 10 plus its local 1, and a
    // plain table with x and y is accepted as a vector.
    EXPECT_EQ(Lua(R"(
        local shelf = Runtime.SceneObject("Shelf")
        shelf.transform.position = Runtime.Vector3(10, 0, 0)
        Runtime.SceneObject("Coin", shelf.transform).transform.localPosition = {x = 1, y = 2}
        local coin = Runtime.SceneObject.Find("Shelf/Coin")
        coin.transform:StartRoutine(Animal("temporary"):Nap(3))
        collectgarbage()
        coin:Destroy(0.1)
        return coin.name, coin.transform.position.x, coin:GetComponent(Runtime.Transform) == coin.transform)"),
              "Coin 11 true");
    RunSeconds(0.12);
    EXPECT_EQ(Lua("return Runtime.SceneObject.Find('Coin')"), "nil");
    EXPECT_EQ(Errors(), "");
}

TEST_F(Bridge, AScriptLoadsScenesAndCopiesTemplates) {
    package.Write("resources/Things/Lamp.json", R"({"children": [{"name": "Bulb", "layer": 3}]})");
    package.Write("scenes/Next.json", R"({"objects": [{"name": "Arrived"}]})");
    // The count of 2 is Lamp and Bulb: the last argument includes inactive objects, and Bulb has
    // been switched off.
    EXPECT_EQ(Lua(R"(
        local lamp = Runtime.SceneObject.Instantiate(Runtime.Resources.Load("Things/Lamp", Runtime.SceneObject))
        local bulb = lamp.transform:Find("Bulb").sceneObject
        lamp:KeepAcrossScenes()
        bulb:SetActive(false)
        Runtime.SceneObject("Left")
        load = Runtime.Scenes.LoadAsync("Next")
        return lamp.name, bulb.layer, bulb.activeInHierarchy, #lamp:GetComponentsInChildren(Runtime.Transform, true))"),
              "Lamp(Clone) 3 false 2");
    RunFrames();
    // Lamp was kept and Arrived came with the new scene, which makes two roots; Left was not kept
    // and went with the old scene.
    EXPECT_EQ(Lua("return load.isDone, Runtime.Scenes.current, #Runtime.SceneObject.Roots(), "
                  "Runtime.SceneObject.Find('Left'), Runtime.SceneObject.Find('Arrived').path"),
              "true Next 2 nil Arrived");
    EXPECT_THAT(LuaError("Runtime.Scenes.Load('Missing')"), HasSubstr("scenes/Missing.json: there is no such scene"));
}
