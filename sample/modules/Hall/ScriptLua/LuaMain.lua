-- The entry script. Every module starts here, in a fresh Lua environment of its own.
-- The first argument of a switch names the script that takes over; the start-up switch has none.

local current

function InitGame(script, ...)
  local started = require(script or "Hall.Lobby")
  started.Start(...)
  -- Only a script that has started gets the frames: one that failed would fail again in each of them.
  current = started
end

function Update(delta, unscaledDelta)
  if current and current.Update then current.Update(delta, unscaledDelta) end
end

function FixUpdate(fixedDelta)
  if current and current.FixUpdate then current.FixUpdate(fixedDelta) end
end
