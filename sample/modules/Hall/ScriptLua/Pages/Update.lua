-- What unpacking, the update and the code patch have left in the installed folder.

local QX = Shell.QX.Framework
local Ui = require "Hall.Ui"

local Update = {title = "Update"}

local avatar

-- The text of the hall's notice.txt, which the sample's release replaces.
function Update.Notice()
  local file <close> = io.open(QX.GamePath.GetPersistentAssetPath("Hall", true) .. "notice.txt")
  return file and file:read("a") or "Welcome"
end

function Update.Open(node)
  local column = Ui.Column(node, "Facts", 12)
  local function Show(name, caption, value)
    Ui.Row(Ui.Label(column, name .. "Caption", caption, {size = 24, color = Ui.colors.muted}), 34)
    return Ui.Row(Ui.Label(column, name, value, {size = 30}), 64)
  end

  local manifests, versions = QX.XMLManager.Instance, {}
  for _, module in ipairs{"Hall", "Tovrel"} do
    versions[#versions + 1] = module .. " " .. manifests:GetXmlResVersionCode(manifests:GetXmlInfo(module):GetLocalXml())
  end
  Show("Versions", "Installed resource versions", table.concat(versions, "  ·  "))
  Show("Notice", "The hall's notice.txt", Update.Notice())
  avatar = Show("Patch", "An avatar address, which the code patch turns into https", "")
end

-- Each frame, because the patch takes effect a little after the scripts have started.
function Update.Update()
  Ui.SetText(avatar, Shell.LoadResource.Instance:GetWXHeadUrl("http://avatars.example.com/ann/132", 64))
end

return Update
