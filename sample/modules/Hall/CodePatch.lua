-- The code patch: it mends the shell itself, and an update can replace it.
-- It runs once, just after the scripts have started, in a Lua environment of its own.

-- Avatars are to be fetched over https. Inside an override, a call of the same method runs the original.
Shell.Override("LoadResource", "GetWXHeadUrl", function(self, url, size)
  return (self:GetWXHeadUrl(url, size):gsub("^http://", "https://"))
end)
