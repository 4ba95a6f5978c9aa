-- What the shell knows about the app and the device, and a way out.

local Runtime, QX = Shell.Runtime, Shell.QX.Framework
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

-- The meter outlasts the page and the hall; only one can exist. It tells the hall once when the rate stays low.
local function ToggleMeter(hall)
  local meter = Runtime.SceneObject.Find("/FrameMeter")
  if meter then return meter:Destroy() end
  QX.GameLoop.luaFpsTipsCallBack:SetEntryFunction(function()
    hall.SetStatus("The frame rate stayed under 15 for 5 seconds.")
  end)
  Runtime.SceneObject("FrameMeter"):AddComponent(Shell.ShowFPS):SetPamer(15, 5, true)
end

function About.Open(node, hall)
  local window, column = Ui.ScrollingColumn(node, "Facts", 10)
  Ui.Inset(window, 0, 92, 0, 0)
  for _, fact in ipairs(Facts()) do
    local name, value = table.unpack(fact)
    local row = Ui.Row(Ui.Panel(column, name, Ui.colors.night), 64)
    Ui.Inset(Ui.Label(row, "Name", name, {color = Ui.colors.muted}), 24, 0, 24, 0)
    Ui.Inset(Ui.Label(row, "Value", value, {align = "MiddleRight"}), 24, 0, 24, 0)
  end

  Ui.Place(Ui.Button(node, "FrameMeter", "Frame meter", function() ToggleMeter(hall) end), "bottomLeft", 0, 0, 240, 68)
  Ui.Place(Ui.Button(node, "Quit", "Quit", Runtime.Application.Quit), "bottomRight", 0, 0, 240, 68)
end

return About
