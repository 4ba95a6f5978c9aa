-- A panel from a bundle whose pictures live in another one, with monsters that are drawn from the dynamic atlas.

local QX, Runtime = Shell.QX.Framework, Shell.Runtime
local Ui = require "Hall.Ui"

local Monsters = {title = "Monsters"}

local PACE, REACH = 70, 400

-- What the open page holds. A bundle may come in after the page that asked for it has closed.
local visit

local function ShowPanel(node, info)
  local panel = info:Instantiate()
  panel.transform:SetParent(node.transform, false)
  Ui.Inset(panel, 0, 64, 0, 0)
  visit.walkers = panel:GetComponentsInChildren(Runtime.SpriteRenderer)
end

local function Describe(info, bundles)
  local sprites = bundles.dynamicAtlasSpriteMapping
  local atlas = sprites.Monster_1_walk_0.texture
  return string.format("%s, with %s  ·  %d frames in an atlas of %d x %d",
    info.bundleName, info:GetDepInfo()[1].bundleName, #sprites, atlas.width, atlas.height)
end

function Monsters.Open(node)
  local bundles = QX.GameTypesMgr.GetBundleManager("Hall")
  -- The sweep unloads the panel's bundles a minute after the last copy of it has gone.
  bundles:SetUnloadState(true)
  local caption = Ui.Label(node, "Caption", "Loading…", {size = 24, color = Ui.colors.muted, align = "LowerLeft"})
  local thisVisit = {node = node, walkers = {}}
  visit = thisVisit

  bundles:Load("prefab_panelmeadow", function(info)
    if visit ~= thisVisit then return end
    if not (info and info.bundle) then return Ui.SetText(caption, "The panel's bundle is missing.") end
    ShowPanel(node, info)

    function visit.OnAtlas()
      Ui.SetText(caption, Describe(info, bundles))
    end
    QX.AssetBundleManager.OnSpriteMappingReady:Add(visit.OnAtlas)
    bundles:DynamicAtlasCreator("1,2,3")
  end)
end

function Monsters.Update(delta)
  -- A monster has no picture until its animation has advanced once. The tour waits for this node.
  if not visit.ready and visit.walkers[1] and visit.walkers[1].sprite then visit.ready = Ui.Node(visit.node, "Ready") end
  for _, walker in ipairs(visit.walkers) do
    local place = walker.transform.localPosition
    if math.abs(place.x) > REACH then walker.flipX = place.x > 0 end
    walker.transform.localPosition = {place.x + (walker.flipX and -PACE or PACE) * delta, place.y, 0}
  end
end

function Monsters.Close()
  QX.AssetBundleManager.OnSpriteMappingReady:Remove(visit.OnAtlas)
  visit = nil
end

return Monsters
