-- The hall: where the player starts, and comes back to after a game.

local QX, Runtime = Shell.QX.Framework, Shell.Runtime

local Lobby = {}

local root

function Lobby.Play()
  root:Destroy()
  QX.GameTypesMgr.SwitchGame("Tovrel", {"Tovrel.Game"})
end

function Lobby.Start(score)
  print(score and ("hall: back with a score of " .. score) or "hall: started")
  root = Runtime.SceneObject("Hall")
  if not score then QX.TimeSys.Instance():AddTimeTask(Lobby.Play, 100, 1, QX.PETimeUnit.Millsecond, false) end
end

return Lobby
