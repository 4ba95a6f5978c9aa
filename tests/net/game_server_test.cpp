#include "support/fixtures.h"
#include "support/played_sample.h"
#include "support/stand_in_server.h"

namespace {

using GameServer = ShellTest;
using GameServerPage = PlayedSample;

TEST_F(GameServer, UnderstandsEveryEncipheredFormAndHasItsHeartbeatsAnswered) {
    Boot();
    StandInServer server({"--heartbeat", "100"});
    server.Use();
    Lua(R"(local address, Cache = Shell.GameServerAddress, Shell.DataGameCache
        socket, echoes = Shell.TCPSocket(2), {}
        socket:SetTCPSocketSink(Shell.SocketFrame(0, socket))
        socket.qxMessager:Register("Socket_ReciveGameSplitMessage", function(main, sub, body)
          if main ~= 0 then echoes[#echoes + 1] = main .. "/" .. sub .. ":" .. body:gsub("%c", string.byte) end
        end)
        socket:Connect(address.host, address.cipheredPort, false))");
    RunUntil([&] { return Lua("return socket:IsConnected()") == "true"; });
    Lua(R"(for size = 0, 4 do socket:SendDataNF(1, size, "abcd", size) end
        socket:SendGameData(7, 8, 2, 3, "x", 1)
        socket:SendGameDataM(7, 8, 4, 5, 6, 9, nil, 2))");
    ASSERT_TRUE(server.WaitFor("heartbeat answered with 8 bytes")) << server.out();
    Lua("socket:SendDataNF(1, 9, 'still in step', 13)");

    RunUntil([&] { return Lua("return #echoes") == "8"; });
    EXPECT_EQ(Lua("return table.concat(echoes, ' ')"),
              "1/0: 1/1:a 1/2:ab 1/3:abc 1/4:abcd 2/3:70008000x 4/5:70008000609000 1/9:still in step");
}

TEST_F(GameServerPage, ShowsTheReplyInBothFramings) {
    const StandInServer server;
    Consent();
    const auto run = Play("click Tabs/Server\nwait Plain/Reply\nwait Ciphered/Reply", {"--settings", server.overlay()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("hall: Plain answered 1/100 你好, server #1\n"));
    EXPECT_THAT(run.out, HasSubstr("hall: Ciphered answered 1/100 你好, server #1\n"));
}

}  // namespace
