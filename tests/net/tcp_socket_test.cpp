#include "net/socket/tcp_socket.h"

#include "net/socket/data_game_cache.h"
#include "runtime/base/strings.h"
#include "support/fixtures.h"
#include "support/tcp_peer.h"

namespace {

std::string Hex(const std::string& digits) { return runtime::FromHex(runtime::ReplaceAll(digits, " ", "")).value(); }

/// A script with a socket, which notes what reaches it: `messages` as they are raised, and the queues on request.
class Connection : public ShellTest {
protected:
    Connection() {
        Boot();
        Lua(R"(Cache, messages = Shell.DataGameCache, {}
            function Open(framing, host, port)
              socket = Shell.TCPSocket(framing)
              socket:SetTCPSocketSink(Shell.SocketFrame(Shell.EnSocketType.Room, socket))
              socket.qxMessager:Register("Socket_ReciveGameSplitMessage", function(...)
                messages[#messages + 1] = table.concat({...}, ",")
              end)
              socket:Connect(host, port, false)
            end
            function Polled()
              local packets = {}
              while Cache.CanRead() do
                local p = Cache.ReadData()
                packets[#packets + 1] = table.concat({p.cmdKind, p.cmdID, p.bData, p.uSize}, ",")
              end
              return table.concat(packets, " ")
            end)");
        ClearLog();
    }

    void Open(int framing, const std::string& host = "127.0.0.1") { Lua("Open(...)", {framing, host, peer.port()}); }

    void Establish(int framing) {
        Open(framing);
        peer.Accept();
        ASSERT_EQ(NextEvent(), "link Suc");
    }

    std::string NextEvent() {
        RunUntil(DataGameCache::CanReadSocket);
        const auto event = DataGameCache::ReadSocketData();
        const char* const codes[] = {"Suc", "Fail", "Interrupt", "Error"};
        return (event.nEventCode == 0 ? "link " : "shut ") + std::string(codes[event.nResultCode]);
    }

    std::string Messages(int count) {
        RunUntil([&] { return std::stoi(Lua("return #messages")) >= count; });
        return Lua("local all = table.concat(messages, ' '); messages = {}; return all");
    }

    TcpPeer peer;
};

TEST_F(Connection, FirstFramingReachesTheScriptsBothWaysInOrder) {
    Establish(1);
    Lua("socket:SendData(-2, 258, 'hi', 0)");
    EXPECT_EQ(peer.Receive(14), Hex("0000000A 0006 6368 FFFE 0102") + "hi");
    Lua("socket:SendData(1, 2, ('x'):rep(65536), 65536)");
    EXPECT_TRUE(peer.Receive(65548) == Hex("00010008 0006 6368 0001 0002") + std::string(65536, 'x'));

    // With extra text; with a header longer than itself; without a payload; and the start of a fourth.
    peer.Send(Hex("0000000C 0008 6368 FFFF 0001") + "xyab" + Hex("00000008 0007 6368 0009 0009") +
              Hex("00000008 0006 6368 0002 0003") + Hex("0000"));
    EXPECT_EQ(Messages(2), "-1,1,ab,2 2,3,,0");
    peer.Send(Hex("0009 0006 6368 0004 0005") + "z");
    EXPECT_EQ(Messages(1), "4,5,z,1");
    peer.Send(Hex("00000008 0006 6368 0006 0007"));
    EXPECT_EQ(Messages(1), "6,7,,0");

    EXPECT_EQ(Lua("return Polled()"), "-1,1,ab,2 2,3,,0 4,5,z,1 6,7,,0");
    EXPECT_EQ(CountLogged("解析数据失败"), 1);
}

TEST_F(Connection, SecondFramingSkipsBadPacketsAndAnswersAHeartbeat) {
    Establish(2);
    // Enciphered elsewhere, with the sample's constants and no key yet.
    std::string altered = Hex("45370C00AD735D7EB7A6B92D");
    ++altered[1];
    const std::string shutDown = Hex("45F50800DDA4E1B1");
    peer.Send(Hex("45850900B22573F322") + altered + shutDown + Hex("45C60E0030B60DCACBC21F0EFF07 45F508008F779556"));
    EXPECT_EQ(Messages(3), "1,2,x,1 65535,7,hello!,6 5,6,,0");
    EXPECT_EQ(CountLogged("数据包校验码错误"), 1);
    EXPECT_EQ(CountLogged("无效命令"), 1);

    peer.Send(Hex("45F60800EE994306"));
    EXPECT_EQ(Messages(1), "0,10,,0");
    const std::string answer = peer.Receive(20);
    EXPECT_EQ(answer.substr(2, 2), Hex("1400")) << "a head, the key and the whole heartbeat";
    EXPECT_EQ(Lua("return Polled()"), "1,2,x,1 65535,7,hello!,6 5,6,,0 0,10,,0");
}

TEST_F(Connection, SecondFramingRefusesWhatDoesNotFitAndKeepsItsKey) {
    Establish(2);
    Lua(R"(socket:SendDataNF(1, 1, nil, 4088)
           socket:SendDataNF(1, 1, "short", 6)
           socket:SendDataNF(1, 1, nil, 4084)
           socket:SendDataNF(1, 1, nil, 4088)
           socket:SendDataNF(1, 1, nil, 4089)
           socket:CloseSocket())");
    EXPECT_EQ(peer.Receive(10000).size(), 2 * 4096u);
    EXPECT_EQ(CountLogged("TCPSocket-> SendData >>> : "), 3);
}

TEST_F(Connection, WritesKeepTheirOrderWhileThePeerIsSlow) {
    Establish(1);
    Lua("for i = 1, 12 do socket:SendDataBuffer(string.char(i):rep(1000001)) end");
    for (char block = 1; block <= 12; ++block) ASSERT_TRUE(peer.Receive(1'000'001) == std::string(1'000'001, block));
}

TEST_F(Connection, TheHostTextChoosesIpv6) {
    TcpPeer six(true);
    Lua("Open(1, '::1&&via ipv6', ...)", {six.port()});
    EXPECT_EQ(NextEvent(), "link Suc");
    EXPECT_EQ(Lua("return socket.bIsIpv6, socket:GetSocketEndPointIP()"), "true ::1");

    Lua("socket:Connect(0x0100007F, ...)", {peer.port()});
    EXPECT_EQ(NextEvent(), "link Suc");
    EXPECT_EQ(Lua("return socket.bIsIpv6, socket:GetSocketEndPointIP()"), "false 127.0.0.1");
    six.Accept();
    EXPECT_EQ(six.Receive(1), "") << "the first connection has been closed";
}

TEST_F(Connection, FailedAttemptsEndInTheirEvents) {
    Lua("Open(Shell.TCPSocket.SERVERTYPE.MATCH, '127.0.0.1', 0)");
    EXPECT_EQ(NextEvent(), "link Fail");
    Lua("socket:SendData(1, 1, '', 0)");
    EXPECT_EQ(NextEvent(), "link Interrupt");

    Lua("socket:CloseSocket(); socket:SendData(1, 1, '', 0); socket:Connect()");
    for (const char* event : {"shut Suc", "shut Suc", "link Fail"}) EXPECT_EQ(NextEvent(), event);
    EXPECT_EQ(CountLogged("服务器地址和端口错误!!!!!"), 2);
    EXPECT_EQ(Lua("return socket:IsConnected(), socket:GetSocketEndPointIP()"), "false ");
}

TEST_F(Connection, TheWatchdogGivesUpAfterSixSeconds) {
    peer.Stall();
    Open(1);
    RunSeconds(5.9);
    EXPECT_FALSE(DataGameCache::CanReadSocket());
    RunSeconds(0.2);
    EXPECT_EQ(NextEvent(), "link Fail");

    // Closing ends an attempt at once, and its watchdog says nothing.
    Lua("socket:Connect(); socket:CloseSocket()");
    EXPECT_EQ(NextEvent(), "shut Suc");
    EXPECT_EQ(NextEvent(), "link Error");
    RunSeconds(7);
    EXPECT_FALSE(DataGameCache::CanReadSocket());
}

TEST_F(Connection, ALossIsReportedOnceAndTheNextConnectionStartsAfresh) {
    Establish(1);
    for (const auto end : {&TcpPeer::Close, &TcpPeer::Reset}) {
        peer.Send(Hex("00000009 0006 6368 0001 0001") + "a" + Hex("00000020 0006 6368 0002"));
        EXPECT_EQ(Messages(1), "1,1,a,1");
        (peer.*end)();
        EXPECT_EQ(NextEvent(), "link Interrupt");
        Lua("assert(not socket:IsConnected()); socket:Connect()");
        peer.Accept();
        EXPECT_EQ(NextEvent(), "link Suc");
    }
}

TEST_F(Connection, EveryConnectionCarriesAKeyOfItsOwn) {
    Establish(2);
    for (int round = 0; round < 2; ++round) {
        Lua("socket:SendDataNF(1, 1, 'x', 1); socket:Connect()");
        EXPECT_EQ(peer.Receive(100).size(), 13u);
        peer.Accept();
        EXPECT_EQ(NextEvent(), "link Suc");
    }
}

TEST_F(Connection, BytesThatNeverFormAPacketEndInShutFail) {
    for (const auto& [framing, filler] : {std::pair{1, '\xFF'}, {1, '\0'}, {2, '\0'}}) {
        Establish(framing);
        peer.Send(std::string(ReceiveBuffer::capacity + 1, filler));
        EXPECT_EQ(NextEvent(), "shut Fail");
    }
    Establish(3);
    peer.Send(Hex("00000008 0006 6368 0006 0007") + std::string(ReceiveBuffer::capacity, '\0'));
    peer.Close();
    EXPECT_EQ(NextEvent(), "link Interrupt") << "this kind of server's bytes are discarded";
    EXPECT_FALSE(DataGameCache::CanRead());
}

TEST_F(Connection, AnOpenSocketLivesOnWithoutItsScriptAndGoesWhenItEnds) {
    Establish(1);
    const std::weak_ptr<TCPSocket> socket = runtime::Share(*lua().Run("return socket", "test")[0].As<TCPSocket>());
    Lua("socket = nil; collectgarbage()");
    peer.Send(Hex("00000008 0006 6368 0006 0007"));
    EXPECT_EQ(Messages(1), "6,7,,0");
    peer.Close();
    RunUntil([&] { return socket.expired(); });
}

TEST_F(Connection, ScriptsMayCloseDropAndReconnectUnderTrafficAndThenQuit) {
    std::string flood;
    for (int packet = 0; packet < 100; ++packet) flood += Hex("00000008 0006 6368 0006 0007");
    Lua(R"(Shell.Override("TCPSocket", "SendDataBuffer", function(self, bytes)
             self:SendDataBuffer(bytes)
             self:CloseSocket()
           end))");
    const char* const moves[] = {"socket:CloseSocket()", "socket:SendDataNF(1, 1, 'x', 1)", "socket = nil",
                                 "socket:SetTCPSocketSink(nil); socket.qxMessager = nil"};
    for (int round = 0; round < 24; ++round) {
        TcpPeer server;
        Lua("local framing, port = ...; Open(framing, '127.0.0.1', port)", {1 + round / 12, server.port()});
        server.Accept();
        server.Send(flood);
        Lua(moves[round % 4]);
        Lua("if socket then socket:Connect() end; collectgarbage()");
        RunFrames(3);
    }
    peer.Stall();
    Open(1);
}

TEST_F(Connection, APatchOnTheInternalCloseGetsTheShutCodeAndMayKeepTheConnection) {
    Establish(1);
    Lua(R"(codes = {}
           Shell.Override("TCPSocket", "Close", function(self, code) codes[#codes + 1] = code end))");
    Lua("socket:CloseSocket()");
    EXPECT_EQ(Lua("return table.concat(codes, ','), socket:IsConnected()"), "0 true");
    Lua("socket:SendData(1, 2, 'hi', 0)");
    EXPECT_EQ(peer.Receive(14), Hex("0000000A 0006 6368 0001 0002") + "hi");

    // From inside the patch, the close is the shell's own again.
    Lua(R"(Shell.Override("TCPSocket", "Close", function(self, code)
             codes[#codes + 1] = code
             self:CloseSocket()
           end))");
    Lua("socket:CloseSocket()");
    EXPECT_EQ(NextEvent(), "shut Suc");
    EXPECT_EQ(Lua("return table.concat(codes, ','), socket:IsConnected()"), "0,0 false");
}

TEST_F(Connection, TheFullQueueDropsTheNewestPacketAndCallsBackOnTheMainThread) {
    Lua("dropped = 0; Cache.Init(function() dropped = dropped + 1 end, 1000)");
    Establish(1);
    std::string packets;
    for (int id = 0; id < 302; ++id) packets += first_framing::Packet(1, id, "", true);
    peer.Send(packets);
    Messages(302);
    EXPECT_EQ(Lua("local p = Cache.ReadData(); return dropped, p.nType, p.cmdID, p.dtInTime.year"), "2 1 0 2024");
    EXPECT_EQ(Lua("Cache.PushData(0, 1, 2, 'x', 1); return Cache.GetDataCount()"), "300");
    EXPECT_EQ(
        Lua("Cache.FreeCache(); local p = Cache.ReadData(); return p.bData, p.uSize, Cache.ReadSocketData().nType"),
        "nil 0 0");
}

}  // namespace
