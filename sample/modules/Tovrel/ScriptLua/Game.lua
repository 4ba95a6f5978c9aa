-- The main game: it scores a point for each tick of a timer, and then returns to the hall.

local QX, Runtime = Shell.QX.Framework, Shell.Runtime

local Game = {}

local TICKS = 3

function Game.Start()
  -- A script can replace any method of the shell; nil puts the original back.
  Shell.Override("Debugger", "GetNowTitle", function() return "[Tovrel] " end)
  Shell.Debugger.Log("game: started")

  local root, score = Runtime.SceneObject("Game"), 0
  QX.TimeSys.Instance():AddTimeTask(function()
    score = score + 1
    if score < TICKS then return end
    Shell.Override("Debugger", "GetNowTitle", nil)
    root:Destroy()
    QX.GameTypesMgr.SwitchGame("Hall", {"Hall.Lobby", score})
  end, 100, TICKS, QX.PETimeUnit.Millsecond, false)
end

return Game
