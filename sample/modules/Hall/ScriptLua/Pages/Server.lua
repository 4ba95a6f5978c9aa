-- Two connections to the game server, one in each framing. Packets come as messages; events are polled.

local Cache, Address, Framing = Shell.DataGameCache, Shell.GameServerAddress, Shell.TCPSocket.SERVERTYPE
local Ui = require "Hall.Ui"

local Server = {title = "Game server"}

local GREETING, HELLO = 1, 100
local CONTROL = 0

-- By socket type, which tells their events apart in the shared queue.
local links

local function Greet(link)
  link.sent = link.sent + 1
  local body = Shell.DataConvert.StringToByte("你好, server #" .. link.sent)
  link.send(link.socket, GREETING, HELLO, body, #body)
end

local function OnPacket(link, main, sub, body)
  if main == CONTROL then
    link.beats = link.beats + 1
    return Ui.SetText(link.state, "Connected · heartbeats: " .. link.beats)
  end
  local text = Shell.DataConvert.ByteToString(body, true)
  print(("hall: %s answered %d/%d %s"):format(link.name, main, sub, text))
  Ui.SetText(link.reply, text)
  link.reply:SetActive(true)
end

local function OnEvent(link, event)
  if event.nEventCode == Shell.EnSocketEventType.Connect and event.nResultCode == Shell.EnSocketLinkCode.Suc then
    Ui.SetText(link.state, "Connected")
    Greet(link)
  else
    Ui.SetText(link.state, "Not connected")
  end
end

local function Add(column, socketType, link)
  local card = Ui.Row(Ui.Panel(column, link.name, Ui.colors.night), 200)
  local title = ("%s · %s:%d"):format(link.name, Address.host, link.port)
  Ui.Place(Ui.Label(card, "Title", title, {size = 32}), "topLeft", 24, -16, 640, 50)
  link.state = Ui.Place(Ui.Label(card, "State", "Connecting", {color = Ui.colors.muted}), "left", 24, 4, 640, 44)
  link.reply = Ui.Place(Ui.Label(card, "Reply", "", {color = Ui.colors.good}), "bottomLeft", 24, 24, 640, 44)
  link.reply:SetActive(false)
  Ui.Place(Ui.Button(card, "Send", "Send again", function() Greet(link) end), "right", -24, 0, 240, 68)

  link.sent, link.beats = 0, 0
  link.socket = Shell.TCPSocket(link.framing)
  link.socket:SetTCPSocketSink(Shell.SocketFrame(socketType, link.socket))
  link.socket.qxMessager:Register("Socket_ReciveGameSplitMessage", function(...) OnPacket(link, ...) end)
  link.socket:Connect(Address.host, link.port, false)
  links[socketType] = link
end

function Server.Open(node)
  links = {}
  if Address.host == "" then
    Ui.Label(node, "Hint", "The settings name no game server. ./run starts one.", {align = "MiddleCenter"})
    return
  end
  local column, Type, Socket = Ui.Column(node, "Links", 16), Shell.EnSocketType, Shell.TCPSocket
  Add(column, Type.Hall, {name = "Plain", framing = Framing.MATCH, port = Address.plainPort, send = Socket.SendData})
  Add(column, Type.Room,
      {name = "Ciphered", framing = Framing.NETFOX, port = Address.cipheredPort, send = Socket.SendDataNF})
end

function Server.Update()
  while Cache.CanReadSocket() do
    local event = Cache.ReadSocketData()
    OnEvent(links[event.nType], event)
  end
  -- The sink queues every packet as well, and these have come as messages.
  Cache.ClearData()
end

function Server.Close()
  for _, link in pairs(links) do
    link.socket:SetTCPSocketSink(nil)
    link.socket:ResetQxMessager()
    link.socket:CloseSocket()
  end
  Cache.FreeCache()
end

return Server
