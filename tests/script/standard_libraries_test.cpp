#include "support/fixtures.h"

using namespace runtime;

class StandardLibraries : public RuntimeTest {};

TEST_F(StandardLibraries, WhatTheirNativeCodeTrustsIsOutOfAScriptsReach) {
    // Each case runs in an environment of its own, which then closes.
    const std::pair<const char*, const char*> cases[] = {
        // What Lua's libraries keep in the registry, and the upvalues and locals of their native functions.
        {"debug.getregistry()._IO_output = 5; io.write('x')", "the registry cannot be changed by a script"},
        {"debug.getregistry()._IO_input = 5; io.read()", "the registry cannot be changed by a script"},
        {"debug.getregistry()._CLIBS[1] = require('rapidjson').null", ""},
        {"local lines = io.stdin:lines(); debug.setupvalue(lines, 1, 5); lines()",
         "bad argument #1 to 'setupvalue' (a native function's upvalues cannot be changed by a script)"},
        {"local match = ('ab'):gmatch('.'); debug.setupvalue(match, 3, 5); match()",
         "a native function's upvalues cannot be changed by a script"},
        {"local resume = coroutine.wrap(print); debug.setupvalue(resume, 1, 5); resume()",
         "a native function's upvalues cannot be changed by a script"},
        {"debug.upvaluejoin(io.stdin:lines(), 1, function() return io end, 1)", "Lua function expected"},
        {"string.gsub(('x'):rep(1 << 24), 'x', function() debug.setlocal(2, 1, ''); collectgarbage() end)",
         "bad argument #1 to 'setlocal' (a native function's locals cannot be changed by a script)"},
        {"local _, inner = debug.getupvalue(load, 1); if type(inner) == 'function' then load = inner end\n"
         "assert(load(string.dump(function() end), nil, 'b'))",
         "attempt to load a binary chunk"},
        // A userdata's metatable is what tells a library its own objects.
        {"local lamp = Runtime.SceneObject('Lamp'); debug.setmetatable(lamp, getmetatable(io.stdout)); lamp:close()",
         "bad argument #1 to 'setmetatable' (a userdata's metatable cannot be changed by a script)"},
        {"debug.setuservalue(io.stdout, {})", "a userdata's user values cannot be changed by a script"},
        {"getmetatable(io.stdout)['tcp{any}'] = true; local file = io.tmpfile()\n"
         "require('socket').tcp().close(file); file:seek()",
         "bad argument #1 to 'close' (tcp{any} expected, got FILE*)"},
        {"local socket = require('socket'); local udp = socket.udp(); getmetatable(udp)['tcp{any}'] = true\n"
         "socket.tcp().settimeout(udp, 1)",
         "(tcp{any} expected, got udp{unconnected})"},
        // `select` asks each entry for its descriptor, and an entry can give any number.
        {"return select(3, require('socket').select({{getfd = function() return 2^40 end}}, nil, 0))", "timeout"},
        {"local socket = require('socket'); local server = socket.tcp(); assert(server:bind('127.0.0.1', 0))\n"
         "local asked = 0\n"
         "local function Descriptor() asked = asked + 1; return asked == 1 and server:getfd() or 2^40 end\n"
         "local entry = {getfd = Descriptor, dirty = function() return true end}\n"
         "return socket.select({entry}, nil, 0)[1] == entry, asked",
         "true 1"},
    };
    for (const auto& [source, outcome] : cases) {
        std::string results;
        std::string error;
        {
            const std::shared_ptr<script::Environment> environment = script::Environment::Create();
            environment->Run("Runtime = Shell.Runtime", "tools");
            error = ErrorOf([&] { results = RunIn(*environment, source); });
        }
        RunFrames();
        EXPECT_THAT(error.empty() ? results : error, HasSubstr(outcome)) << source;
        EXPECT_TRUE(*outcome != '\0' || error.empty()) << source << ": " << error;
    }
    EXPECT_EQ(script::Environment::Count(), 0);
}

TEST_F(StandardLibraries, TheDebugLibraryStillShowsEverythingAndChangesWhatIsLuasOwn) {
    const std::pair<const char*, const char*> cases[] = {
        {"local function Deep() return debug.traceback('here') end\n"
         "return Deep():find('^here\\nstack traceback:') ~= nil, Deep():find(\"'Deep'\") ~= nil",
         "true true"},
        {"local function Look(a) return debug.getinfo(1, 'S').what, debug.getlocal(1, 1) end; return Look(5)",
         "Lua a 5"},
        {"local seen; string.gsub('ab', '.', function() seen = select(2, debug.getlocal(2, 1)) end); return seen",
         "ab"},
        {"local x = 1; debug.setlocal(1, 1, 2); return x", "2"},
        {"local n = 1; local function f() return n end; debug.setupvalue(f, 1, 7); return f(), debug.getupvalue(f, 1)",
         "7 n 7"},
        {"local a, b = 1, 2; local function f() return a end; local function g() return b end\n"
         "debug.upvaluejoin(f, 1, g, 1); return f(), debug.upvalueid(f, 1) == debug.upvalueid(g, 1)",
         "2 true"},
        {"local t = setmetatable({}, {__metatable = 'locked'}); debug.setmetatable(t, nil); return getmetatable(t)",
         "nil"},
        {"return debug.getmetatable(io.stdout) == debug.getregistry()['FILE*'], "
         "select(2, debug.getupvalue(io.stdin:lines(), 1)) == io.stdin",
         "true true"},
        {"local count = 0; debug.sethook(function() count = count + 1 end, 'l')\n"
         "local hook, mask = debug.gethook()\n"
         "debug.sethook(); return count > 0, mask",
         "true l"},
        {"local registry, entries = debug.getregistry(), 0; for _ in pairs(registry) do entries = entries + 1 end\n"
         "return registry._LOADED == package.loaded, registry[2] == _G, #registry >= 2, entries > 5",
         "true true true true"},
        // Loading forces text, and keeps the rest of what it is given.
        {"local name = os.tmpname(); assert(io.open(name, 'w')):write('return x or 6 * 7'):close()\n"
         "local results = {dofile(name), loadfile(name, 'b', {x = 1})(), load('return x', 'x', 'b', {x = 2})()}\n"
         "os.remove(name); return table.unpack(results)",
         "42 1 2"},
    };
    for (const auto& [source, results] : cases) EXPECT_EQ(Lua(source), results) << source;
}
