#include "support/fixtures.h"
#include "support/process.h"

using BuiltInModules = RuntimeTest;

TEST_F(BuiltInModules, JsonKeepsNullsEmptyArraysAndWholeNumbers) {
    Lua("json = require 'rapidjson'");
    const std::pair<const char*, const char*> cases[] = {
        {R"(return json.encode(json.decode '[1,2.5,null,[],{},"\\u5927\\n",9007199254740993]'))",
         "[1,2.5,null,[],{},\"大\\n\",9007199254740993]"},
        {R"(local t = json.decode '{"a":{"b":null}}'; return t.a.b == json.null, t.a.c)", "true nil"},
        {"return json.encode{[1000] = true}", R"({"1000":true})"},
        {"return json.decode '{\"a\":'", "nil line 1: Invalid value."},
        {"return (json.decode(('['):rep(100000)))", "nil"},
    };
    for (const auto& [source, results] : cases) EXPECT_EQ(Lua(source), results);
    EXPECT_THAT(LuaError("local t = {}; t.t = t; json.encode(t)"), HasSubstr("holds itself"));
    EXPECT_THAT(LuaError("json.encode{print}"), HasSubstr("function cannot be written as JSON"));
}

TEST_F(BuiltInModules, ProtobufAgreesWithProtoc) {
    const std::string proto = data.Write("game.proto", R"(syntax = "proto3"; package game;
        enum Suit { NONE = 0; HEARTS = 1; }
        message Card { Suit suit = 1; sint32 rank = 2; }
        message Hand { string owner = 1; repeated Card cards = 2; repeated int64 bets = 3; map<string, double> odds = 4;
                       bytes tag = 5; Card best = 6; bool open = 7; })");
    RunProgram({"protoc", "-I", data.path(), "-o", data / "game.pb", proto});
    const std::string bytes =
        RunProgram({"protoc", "-I", data.path(), "--encode=game.Hand", proto},
                   R"(owner: "大厅" cards {suit: HEARTS rank: -3} cards {rank: 9} bets: [5000000000, 2]
                                            odds {key: "win" value: 0.25} tag: "\000\377")")
            .out;
    ASSERT_THAT(bytes, Not(IsEmpty()));

    EXPECT_EQ(Lua("pb = require 'pb'; return pb.load((...))", {data.Read("game.pb")}), "true");
    EXPECT_EQ(Lua(R"(return pb.encode("game.Hand", {owner = "大厅", cards = {{suit = "HEARTS", rank = -3}, {rank = 9}},
                                                    bets = {5000000000, 2}, odds = {win = 0.25}, tag = "\0\255"}))"),
              bytes);
    EXPECT_EQ(Lua(R"(local h = pb.decode("game.Hand", (...))
                     return h.owner, h.cards[1].suit, h.cards[1].rank, h.cards[2].suit, h.bets[1], h.odds.win, #h.tag, h.best, h.open)",
                  {bytes}),
              "大厅 HEARTS -3 NONE 5000000000 0.25 2 nil false");

    EXPECT_EQ(Lua(R"(return (pb.load "\255"), (pb.decode("game.Hand", "\10\9a")))"), "false nil");
    EXPECT_THAT(LuaError("pb.encode('game.Hand', {cards = {{rank = 'high'}}})"),
                HasSubstr("game.Card.rank: integer expected"));
    EXPECT_THAT(LuaError("pb.encode('game.Foot', {})"), HasSubstr("no message type"));
}

TEST_F(BuiltInModules, SocketsTalkOnLoopbackAndRaiseThroughTheirCFrames) {
    EXPECT_EQ(Lua(R"(local socket = require "socket"
        local server, client = socket.tcp(), socket.tcp()
        assert(server:bind("127.0.0.1", 0) and server:listen() and client:connect(server:getsockname()))
        client:send("hello\n")
        return server:accept():receive(), socket == require "socket.core", (pcall(client.send)), next((require "qxhall")))"),
              "hello true false nil");
}

TEST_F(BuiltInModules, SelectGivesBackTheEntriesThatAreReady) {
    EXPECT_EQ(Lua(R"(local socket = require "socket"
        local server, client = socket.tcp(), socket.tcp()
        assert(server:bind("127.0.0.1", 0) and server:listen())
        local idle = select(3, socket.select({server, {}, {getfd = function() return -1 end}}, nil, 0))
        assert(client:connect(server:getsockname()))
        local buffered = {getfd = function() return client:getfd() end, dirty = function() return true end}
        local readable, writable = socket.select({server, buffered}, {client}, 1)
        return idle, #readable, readable[1] == buffered, readable[2] == server, readable[server] == 2, #writable,
            writable[client] == 1)"),
              "timeout 2 true true true 1 true");
}
