-- The main game: catch three coins while a clock runs, and then return to the hall.

local QX = Shell.QX.Framework
local Ui = require "Hall.Ui"

local Game = {}

local COINS = 3

local root, frame, counter, coin, clockTask
local score = 0

local function Finish()
  -- Timers and the screen outlive a module, so it clears away its own; its override would only go once the
  -- module's environment has closed.
  QX.TimeSys.Instance():DeleteTimeTask(clockTask)
  Shell.Override("Debugger", "GetNowTitle", nil)
  root:Destroy()
  QX.GameTypesMgr.SwitchGame("Hall", {"Hall.Lobby", score})
end

local function ShowNextCoin()
  Ui.SetText(counter, ("Coins: %d of %d"):format(score, COINS))
  Ui.Place(coin, "center", math.random(-520, 520), math.random(-220, 220), 130, 130)
end

local function Catch()
  score = score + 1
  if score < COINS then ShowNextCoin() else Finish() end
end

local function StartClock()
  local clock = Ui.Place(Ui.Label(frame, "Clock", "0 s", {align = "MiddleRight"}), "topRight", -32, -26, 300, 60)
  local seconds = 0
  clockTask = QX.TimeSys.Instance():AddTimeTask(function()
    seconds = seconds + 1
    Ui.SetText(clock, seconds .. " s")
  end, 1, 0, QX.PETimeUnit.Second, false)
end

function Game.Start()
  -- A script can replace any method of the shell; nil puts the original back.
  Shell.Override("Debugger", "GetNowTitle", function() return "[Tovrel] " end)
  Shell.Debugger.Log("game: started")

  root, frame = Ui.Screen("Game")
  counter = Ui.Place(Ui.Label(frame, "Counter", "", {size = 38}), "topLeft", 32, -26, 600, 60)
  local field = Ui.Inset(Ui.Panel(frame, "Field"), 32, 32, 32, 108)
  coin = Ui.OnClick(Ui.Disc(field, "Coin"), Catch)
  ShowNextCoin()
  StartClock()
end

return Game
