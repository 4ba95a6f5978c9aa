#include "core/config/settings.h"
#include "net/bytes/data_convert.h"
#include "net/ip/ip_help.h"
#include "net/socket/data_game_cache.h"
#include "net/socket/socket_frame.h"
#include "net/socket/tcp_socket.h"
#include "script/api.h"

namespace {

using script::Defaults;
using script::Select;
using Text = const std::string&;

/// The size is not used, so that of a payload beyond 65,535 bytes must not be refused.
void SendData(TCPSocket& socket, int16_t kind, int16_t id, Text payload, int64_t size) {
    socket.SendData(kind, id, payload, static_cast<uint16_t>(size));
}

void BindConnection(script::Api& api) {
    using ServerType = TCPSocket::SERVERTYPE;
    api.Enum<ServerType>("TCPSocket.SERVERTYPE", {{"OTHER", ServerType::OTHER},
                                                  {"MATCH", ServerType::MATCH},
                                                  {"NETFOX", ServerType::NETFOX},
                                                  {"SKYNET", ServerType::SKYNET}});
    api.Enum<EnSocketLinkCode>("EnSocketLinkCode", {{"Suc", EnSocketLinkCode::Suc},
                                                    {"Fail", EnSocketLinkCode::Fail},
                                                    {"Interrupt", EnSocketLinkCode::Interrupt},
                                                    {"Error", EnSocketLinkCode::Error}});
    api.Enum<EnSocketShutCode>("EnSocketShutCode", {{"Suc", EnSocketShutCode::Suc}, {"Fail", EnSocketShutCode::Fail}});

    api.Class<TCPSocket>("TCPSocket")
        .Constructor<int>(Defaults(ServerType::MATCH))
        .Method("Connect", Select<Text, uint16_t, bool>(&TCPSocket::Connect), Defaults(false))
        .Method("Connect", Select<uint32_t, uint16_t>(&TCPSocket::Connect))
        .Method("Connect", Select<>(&TCPSocket::Connect))
        .Method("CloseSocket", &TCPSocket::CloseSocket)
        .Method("SendData", &SendData)
        .Method("SendDataNF", &TCPSocket::SendDataNF)
        .Method("SendGameData", &TCPSocket::SendGameData)
        .Method("SendGameDataM", &TCPSocket::SendGameDataM)
        .Method("SendDataBuffer", &TCPSocket::SendDataBuffer)
        .Method("SetTCPSocketSink", &TCPSocket::SetTCPSocketSink)
        .Method("GetTCPSocketSink", &TCPSocket::GetTCPSocketSink)
        .Method("GetSocketStatus", &TCPSocket::GetSocketStatus)
        .Method("IsConnected", &TCPSocket::IsConnected)
        .Method("CkeckConnect", &TCPSocket::CkeckConnect)
        .Method("AmILittleEndian", &TCPSocket::AmILittleEndian)
        .Method("GetSocketEndPointIP", &TCPSocket::GetSocketEndPointIP)
        .Method("SetMDHelp", &TCPSocket::SetMDHelp)
        .Method("ResetQxMessager", &TCPSocket::ResetQxMessager)
        .Field("bIsIpv6", &TCPSocket::bIsIpv6)
        .Field("qxMessager", &TCPSocket::qxMessager);

    api.Class<Settings::GameServer>("GameServerAddress")
        .StaticProperty("host", [] { return Settings::Current().gameServer.host; })
        .StaticProperty("plainPort", [] { return Settings::Current().gameServer.plainPort; })
        .StaticProperty("cipheredPort", [] { return Settings::Current().gameServer.cipheredPort; });

    api.Class<MD5Help>("MD5Help")
        .Constructor<>()
        .Method("EncryptBuffer", &MD5Help::EncryptBuffer)
        .Method("EncryptBufferM", &MD5Help::EncryptBufferM)
        .Method("CrevasseBuffer", &MD5Help::CrevasseBuffer)
        .Method("ClearData", &MD5Help::ClearData)
        .Static("GetMD5Code1", &MD5Help::GetMD5Code1)
        .Static("Md5WithUTF8String", &MD5Help::Md5WithUTF8String)
        .Static("GetMD5Code2", &MD5Help::GetMD5Code2);
}

void BindQueues(script::Api& api) {
    using DataGame = DataGameCache::DataGame;
    using SocketEventData = DataGameCache::SocketEventData;
    api.Enum<EnSocketType>("EnSocketType", {{"Hall", EnSocketType::Hall}, {"Room", EnSocketType::Room}});
    api.Enum<EnSocketEventType>("EnSocketEventType", {{"Connect", EnSocketEventType::Connect},
                                                      {"Close", EnSocketEventType::Close},
                                                      {"Read", EnSocketEventType::Read}});

    api.Class<SocketFrame>("SocketFrame")
        .Constructor<int, std::shared_ptr<TCPSocket>>()
        .Method("OnEventTCPSocketLink", &SocketFrame::OnEventTCPSocketLink)
        .Method("OnEventTCPSocketShut", &SocketFrame::OnEventTCPSocketShut)
        .Method("OnEventTCPSocketRead", Select<int16_t, int16_t, Text, int>(&SocketFrame::OnEventTCPSocketRead))
        .Method("OnEventTCPSocketRead",
                Select<GlobalDef::CMD_Command, Text, uint16_t>(&SocketFrame::OnEventTCPSocketRead));

    api.Class<DataGameCache>("DataGameCache")
        .Constructor<>()
        .Static("Init", &DataGameCache::Init)
        .Static("PushData", &DataGameCache::PushData)
        .Static("ReadData", &DataGameCache::ReadData)
        .Static("GetDataCount", &DataGameCache::GetDataCount)
        .Static("CanRead", &DataGameCache::CanRead)
        .Static("PushSocketEventData", &DataGameCache::PushSocketEventData)
        .Static("ReadSocketData", &DataGameCache::ReadSocketData)
        .Static("CanReadSocket", &DataGameCache::CanReadSocket)
        .Static("ClearData", &DataGameCache::ClearData)
        .Static("ClearSocketData", &DataGameCache::ClearSocketData)
        .Static("FreeCache", &DataGameCache::FreeCache);

    api.Class<DataGame>("DataGameCache.DataGame")
        .Field("nType", &DataGame::nType)
        .Field("cmdKind", &DataGame::cmdKind)
        .Field("cmdID", &DataGame::cmdID)
        .Field("bData", &DataGame::bData)
        .Field("uSize", &DataGame::uSize)
        .Field("dtInTime", &DataGame::dtInTime);

    api.Class<SocketEventData>("DataGameCache.SocketEventData")
        .Field("nType", &SocketEventData::nType)
        .Field("nEventCode", &SocketEventData::nEventCode)
        .Field("nResultCode", &SocketEventData::nResultCode)
        .Field("dtInTime", &SocketEventData::dtInTime);
}

void BindRecords(script::Api& api) {
    api.Class<GlobalDef::CMD_Info>().Constructor<>();
    api.Class<GlobalDef::CMD_Command>().Constructor<>();
    api.Class<GlobalDef::CMD_Head>().Constructor<>();
    api.Class<GlobalDef::CMD_SubGameHead>().Constructor<>();
    api.Class<GlobalDef::TagGameType>().Constructor<>();
    api.Class<GlobalDef::TagGameKind>().Constructor<>();
    api.Class<GlobalDef::tagUserScore>().Constructor<>();
    api.Class<GlobalDef::tagUserStatus>().Constructor<>();
    api.Class<GlobalDef::TagUserData>().Constructor<>();
    api.Class<CBSUIT>().Constructor<>();
    api.Class<CBSUIT::AsuitClass>().Constructor<>();
    api.Class<UPTClass>().Constructor<>();
    api.Class<UPTClass::AuPtClass>().Constructor<>();

    api.Class<DataConvert>("DataConvert")
        .Static("GetStructSize", &DataConvert::GetStructSize)
        .Static("CheckStructSize", &DataConvert::CheckStructSize)
        .Static("StructToBytes", &DataConvert::StructToBytes)
        .Static("BytesToStruct", &DataConvert::BytesToStruct)
        .Static("StringToByte", &DataConvert::StringToByte)
        .Static("ByteToString", &DataConvert::ByteToString)
        .Static("StringToUtf8Byte", &DataConvert::StringToUtf8Byte)
        .Static("UTF8ByteToString", &DataConvert::UTF8ByteToString)
        .Static("UTF8String", &DataConvert::UTF8String)
        .Static("FilterColorMsg", &DataConvert::FilterColorMsg)
        .Static("GetMD5Code1", &DataConvert::GetMD5Code1)
        .Static("GetMD5Code2", &DataConvert::GetMD5Code2)
        .Static("GetIPforUint", &DataConvert::GetIPforUint)
        .Static("GetFixLengByteGroup", &DataConvert::GetFixLengByteGroup)
        .Static("GetMaxLengByteGroup", &DataConvert::GetMaxLengByteGroup)
        .Static("CombineByteGroup", &DataConvert::CombineByteGroup)
        .Static("CutOutByteArray", &DataConvert::CutOutByteArray)
        .Static("GetBytesLength", &DataConvert::GetBytesLength)
        .Static("BytesToInt", &DataConvert::BytesToInt)
        .Static("ByteToBool", &DataConvert::ByteToBool)
        .Static("IsNumYuNum", &DataConvert::IsNumYuNum)
        .Static("mallocIntptrByStr", &DataConvert::mallocIntptrByStr)
        .Static("mallocIntptrBySize", &DataConvert::mallocIntptrBySize);
}

void Bind(script::Api& api) {
    BindConnection(api);
    BindQueues(api);
    BindRecords(api);

    api.Class<IPHelp>()
        .StaticField("instance", &IPHelp::instance)
        .Method("GetIP", &IPHelp::GetIP)
        .Method("SetIP", &IPHelp::SetIP)
        .Method("CSPingIP", &IPHelp::CSPingIP)
        .Static("GetIPFromStr", &IPHelp::GetIPFromStr)
        .Static("IsNumber", &IPHelp::IsNumber)
        .Static("Ping", &IPHelp::Ping);
}

const script::Binding binding(Bind);

}  // namespace
