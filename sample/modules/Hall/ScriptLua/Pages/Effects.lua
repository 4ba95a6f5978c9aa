-- Each text effect, motion and small widget on a card of its own.

local Runtime = Shell.Runtime
local Ui = require "Hall.Ui"

local Effects = {title = "Effects"}

local COLUMNS, ROWS, GAP = 4, 3, 6
local REPLAY_SECONDS = 4

local function Heading(stage, text, size)
  return Ui.Label(stage, "Text", text, {size = size or 44, align = "MiddleCenter"})
end

local function Centred(node, size)
  return Ui.Place(node, "center", 0, 0, size, size)
end

-- Gives a transform for renderers, which measure in units of 100 pixels.
local function World(stage)
  local world = Runtime.SceneObject("World", stage.transform).transform
  world.localScale = {100, 100, 100}
  return world
end

local function Spawn(stage, template)
  return Runtime.SceneObject.Instantiate(Runtime.Resources.Load("Effects/" .. template, Runtime.SceneObject), World(stage))
end

local function DigitSprites()
  local sheet, sprites = Runtime.Resources.Load("Effects/Digits"), {}
  for index, character in ("0123456789+-"):gmatch("()(.)") do
    sprites[character] = Runtime.Sprite(sheet, {(index - 1) * 32, 0, 32, 48})
  end
  return sprites
end

local function DigitRow(parent, slots, color)
  local row = Ui.Node(parent, "Digits")
  for _ = 1, slots do Ui.Add(Ui.Place(Ui.Node(row, "Slot"), "center", 0, 0, 32, 48), Runtime.Image, {color = color}) end
  return row:AddComponent(Shell.SpriteList)
end

-- Each fills its stage, and may give a function that plays it once.
local CARDS = {
  {"Outline", function(stage)
    Ui.Add(Heading(stage, "胜利 Win"), Shell.GMModule.TextOutline, {
      OutlineWidth = 3,
      OutlineColor = "#B03A2A",
      UseTextGradient = true,
      TextGradient = Runtime.Gradient {{0, "#FFFFFF"}, {1, Ui.colors.accent}},
    })
  end},

  {"Spacing and gradient", function(stage)
    local heading = Heading(stage, "游戏大厅", 48)
    heading:AddComponent("TextSpacing")
    Ui.Add(heading, Shell.VertexEffect, {topColor = Ui.colors.ink, bottomColor = Ui.colors.good})
  end},

  {"Typewriter", function(stage)
    local label = Ui.Inset(Ui.Label(stage, "Text", "", {size = 26, align = "UpperLeft"}), 18, 0, 18, 12)
    local typewriter = label:AddComponent(Shell.UITextAni)
    return function() typewriter:PlayTextAni("欢迎回来！你赢得了<color=#F2B544>一百枚金币</color>。") end
  end},

  {"Digits", function(stage)
    local sprites = DigitSprites()
    local score = DigitRow(Ui.Inset(Ui.Node(stage, "Score"), 0, 0, 0, 50), 1, Ui.colors.accent)
    return function()
      score:SetNum(math.random(1000, 9999), sprites, 32)
      score:ShowAni2()
      local gain = DigitRow(Ui.Inset(Ui.Node(stage, "Gain"), 0, 60, 0, 0), 3, Ui.colors.good)
      gain:SetNumEx(math.random(10, 99), sprites)
      gain:ShowAni1()
    end
  end},

  {"Sprite sheet", function(stage) Spawn(stage, "Burst") end},

  {"Line", function(stage) Spawn(stage, "Bolt") end},

  {"Flash", function(stage)
    local disc = Runtime.SceneObject("Disc", World(stage))
    Ui.Add(disc, Runtime.SpriteRenderer, {
      sprite = Runtime.Sprite(Runtime.Resources.Load("Effects/Boss", Runtime.Texture), {0, 0, 80, 80}),
      sharedMaterial = Runtime.Resources.Load("Effects/Flash"),
      sortingOrder = 1,
    })
    local flash = disc:AddComponent(Shell.FlashEffect)
    return function() flash:FlashRed(1.76) end
  end},

  {"Skeleton", function(stage)
    local flash = Spawn(stage, "Boss"):GetComponentInChildren(Shell.SkeletonFlashEffect)
    return function() flash:FlashRed(1) end
  end},

  {"Curve", function(stage)
    local from = Ui.Place(Ui.Disc(stage, "From", Ui.colors.raised), "center", -76, -30, 44, 44).transform
    local to = Ui.Place(Ui.Disc(stage, "To", Ui.colors.raised), "center", 76, -30, 44, 44).transform
    return function()
      for index = 0, 7 do
        local coin = Centred(Ui.Disc(stage, "Coin"), 26)
        coin.transform.position = from.position
        local flight = coin:AddComponent(Shell.CurveMove)
        flight:Init(from.position, to.position, 2, index * 0.2, 3)
        flight:AddScaleChange({0.7, 0.7, 1}, {1.2, 1.2, 1}, Runtime.Ease.OutQuad)
        flight:AutoDestroy(true, 0)
      end
      -- A tween: the target swells while the coins land on it, and settles once the last is in.
      local Motion = Runtime.Motion
      Runtime.Tween.Sequence(to)
        :AppendInterval(2)
        :Append(Motion.Scale(to, {1.3, 1.3, 1}, 1.4))
        :Append(Motion.Scale(to, {1, 1, 1}, 0.4):WithEase(Runtime.Ease.OutBack))
    end
  end},

  {"Cooldown", function(stage)
    local skill = Centred(Ui.Disc(stage, "Skill", Ui.colors.alert), 96)
    local cover = Ui.Disc(skill, "Cover", Ui.colors.shade)
    local image = cover:GetComponent(Runtime.Image)
    image.type, image.fillMethod, image.fillOrigin = Runtime.Image.Type.Filled, Runtime.Image.FillMethod.Radial, 2
    local cooldown = cover:AddComponent(Shell.SkillCounDwonCtrl)
    return function()
      cooldown:SetCD(3, 3)
      cooldown:SetStartCD(true)
    end
  end},

  {"Radar", function(stage)
    local function Polygon(name, color)
      return Ui.Add(Centred(Ui.Node(stage, name), 124), Shell.UIPolygon, {color = color, sides = 5, rotation = 270})
    end
    Polygon("Scale", Ui.colors.raised):DrawPolygon(5)
    local chart = Polygon("Values", Ui.colors.good)
    return function()
      local values = {}
      for corner = 1, 5 do values[corner] = math.random(35, 100) / 100 end
      chart:DrawPolygon(values)
    end
  end},

  {"Picture by address", function(stage)
    local image = Ui.Place(Ui.Node(stage, "Picture"), "center", 0, 0, 200, 100):AddComponent(Runtime.Image)
    local address = "jar:file://" .. Runtime.Application.package .. "!/resources/Effects/Burst.png"
    stage:AddComponent(Shell.DownloadSpriteFromURL):LoadSprite(address, image)
  end},
}

local plays, sincePlay

local function Card(node, index, title)
  local column, row = index % COLUMNS, ROWS - 1 - index // COLUMNS
  local card = Ui.Inset(Ui.Panel(node, title, Ui.colors.night), GAP, GAP, GAP, GAP)
  card.transform.anchorMin = {column / COLUMNS, row / ROWS}
  card.transform.anchorMax = {(column + 1) / COLUMNS, (row + 1) / ROWS}
  local caption = Ui.Label(card, "Caption", title, {size = 20, color = Ui.colors.muted, align = "LowerCenter"})
  Ui.Inset(caption, 0, 8, 0, 0)
  return Ui.Inset(Ui.Node(card, "Stage"), 0, 34, 0, 4)
end

function Effects.Open(node)
  plays, sincePlay = {}, REPLAY_SECONDS
  for index, card in ipairs(CARDS) do
    local title, Fill = table.unpack(card)
    plays[#plays + 1] = Fill(Card(node, index - 1, title))
  end
end

function Effects.Update(delta)
  sincePlay = sincePlay + delta
  if sincePlay < REPLAY_SECONDS then return end
  sincePlay = 0
  for _, Play in ipairs(plays) do Play() end
end

return Effects
