-- The entry script. Every module starts here, in a fresh Lua environment of its own.
-- The first argument of a switch names the script that takes over; the start-up switch has none.

local current

function InitGame(script, ...)
  current = require(script or "Hall.Lobby")
  current.Start(...)
end

function Update(delta, unscaledDelta)
  if current.Update then current.Update(delta, unscaledDelta) end
end

function FixUpdate(fixedDelta)
  if current.FixUpdate then current.FixUpdate(fixedDelta) end
end
