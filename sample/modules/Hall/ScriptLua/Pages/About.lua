-- What the shell knows about the app and the device, and a way out.

local Runtime = Shell.Runtime
local Ui = require "Hall.Ui"

local About = {title = "About"}

local function NameOf(enumeration, value)
  for name, member in pairs(enumeration) do
    if member == value then return name end
  end
end

local function Facts()
  local app = Runtime.Application
  return {
    {"Application", app.identifier},
    {"Version", app.version},
    {"Platform", NameOf(Runtime.Platform, app.platform)},
    {"Network", NameOf(Runtime.Network, app.network)},
    {"Screen", Runtime.Screen.width .. " x " .. Runtime.Screen.height},
    {"Frame rate", app.targetFrameRate .. " a second"},
    {"Scripts", _VERSION},
  }
end

function About.Open(node)
  local window, column = Ui.ScrollingColumn(node, "Facts", 10)
  Ui.Inset(window, 0, 92, 0, 0)
  for _, fact in ipairs(Facts()) do
    local name, value = table.unpack(fact)
    local row = Ui.Row(Ui.Panel(column, name, Ui.colors.night), 64)
    Ui.Inset(Ui.Label(row, "Name", name, {color = Ui.colors.muted}), 24, 0, 24, 0)
    Ui.Inset(Ui.Label(row, "Value", value, {align = "MiddleRight"}), 24, 0, 24, 0)
  end

  Ui.Place(Ui.Button(node, "Quit", "Quit", Runtime.Application.Quit), "bottomRight", 0, 0, 240, 68)
end

return About
