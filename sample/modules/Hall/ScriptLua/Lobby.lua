-- The hall: where the player starts, and comes back to after a game. It has a list of tabs, and one open page.
--
-- A page is a script in Pages/ that returns a table:
--   title              what its tab says
--   Open(node, hall)   builds the page under the node, which is at least 960 x 550 and goes when the page closes
--   Update(delta)      optional: each frame while it is open
--   Close()            optional: stops whatever the page has started

local QX = Shell.QX.Framework
local Ui = require "Hall.Ui"

local PAGES = {
  "Games",
  "Monsters",
  "Update",
  "Lists",
  "Events",
  "Help",
  "Effects",
  "Server",
  "About",
}

local Lobby = {}

local root, frame, sheet, status
local tabs = {}
local page, pageNode

local function ClosePage()
  if not page then return end
  if page.Close then page.Close() end
  pageNode:SetActive(false)
  pageNode:Destroy()
  page = nil
end

function Lobby.Open(name)
  ClosePage()
  for tabName, tab in pairs(tabs) do Ui.Highlight(tab, tabName == name) end
  page = require("Hall.Pages." .. name)
  pageNode = Ui.Inset(Ui.Node(sheet, name), 28, 28, 28, 28)
  page.Open(pageNode, Lobby)
end

-- Shows a line in the top right corner.
function Lobby.SetStatus(text)
  Ui.SetText(status, text)
end

-- Leaves the hall for a module's script. When that cannot start, the hall comes back and says so.
function Lobby.Play(module, script)
  ClosePage()
  root:Destroy()
  local started, fault = pcall(QX.GameTypesMgr.SwitchGame, module, {script})
  if started then return end
  Shell.Debugger.LogError(fault)
  QX.GameTypesMgr.SwitchGame("Hall", {"Hall.Lobby", module .. " could not start"})
end

local function BuildHeader()
  Ui.Place(Ui.Disc(frame, "Logo"), "topLeft", 32, -32, 48, 48)
  Ui.Place(Ui.Label(frame, "Title", "Game Hall · 游戏大厅", {size = 38}), "topLeft", 96, -26, 480, 60)
  status = Ui.Label(frame, "Status", "", {size = 26, color = Ui.colors.muted, align = "MiddleRight"})
  Ui.Place(status, "topRight", -32, -26, 700, 60)
end

local function BuildTabs()
  local column = Ui.Place(Ui.Column(frame, "Tabs", 10), "topLeft", 32, -108, 230, 610)
  for _, name in ipairs(PAGES) do
    local title = require("Hall.Pages." .. name).title
    tabs[name] = Ui.Row(Ui.Button(column, name, title, function() Lobby.Open(name) end), 58)
  end
end

-- A game hands back its score, and Play a line that says why a game did not start.
function Lobby.Start(back)
  local line = type(back) == "number" and ("Last score: " .. back) or back
  print(type(back) == "number" and ("hall: back with a score of " .. back) or ("hall: " .. (back or "started")))
  root, frame = Ui.Screen("Hall")
  BuildHeader()
  BuildTabs()
  sheet = Ui.Inset(Ui.Panel(frame, "Page"), 286, 32, 32, 108)
  Lobby.SetStatus(line or require("Hall.Pages.Update").Notice())
  Lobby.Open(PAGES[1])
end

function Lobby.Update(delta)
  if page and page.Update then page.Update(delta) end
end

return Lobby
