-- A banner that turns page by page, and a carousel of winners that runs by itself.

local Runtime = Shell.Runtime
local Ui = require "Hall.Ui"

local Events = {title = "Events"}

local BANNERS = {
  {"Double coins this weekend", Ui.colors.accent},
  {"A new season has begun", Ui.colors.good},
  {"Bring a friend", Ui.colors.alert},
}
local WINNERS = {"Ada", "Bo", "Chen", "Dara", "Emil", "Fen", "Gita", "Hugo"}

local function BuildDots(parent)
  local dots = {}
  for page = 1, #BANNERS do
    dots[page] = Ui.Place(Ui.Disc(parent, "Dot" .. page), "bottom", (page - (#BANNERS + 1) / 2) * 32, 20, 16, 16)
  end
  return function(index)
    for page, dot in ipairs(dots) do
      dot:GetComponent(Runtime.Image).color = page == index + 1 and Ui.colors.ink or Ui.colors.night
    end
  end
end

local function BuildBanner(node)
  local window = Ui.Inset(Ui.Panel(node, "Banner"), 0, 190, 0, 0)
  Ui.Add(window, Runtime.Mask, {showMaskGraphic = false})
  local strip = Ui.Node(window, "Content")
  strip.transform.anchorMax = {#BANNERS, 1}
  for page, banner in ipairs(BANNERS) do
    local card = Ui.Panel(strip, "Page" .. page, banner[2])
    card.transform.anchorMin, card.transform.anchorMax = {(page - 1) / #BANNERS, 0}, {page / #BANNERS, 1}
    Ui.Label(card, "Text", banner[1], {size = 52, color = Ui.colors.night, align = "MiddleCenter"})
  end
  Ui.Add(window, Runtime.ScrollView, {content = strip.transform, vertical = false, inertia = false})

  local pager = Ui.Add(window, Shell.UIScrollRect, {OnChangeHandle = BuildDots(window)})
  pager:SetPages(#BANNERS)
  pager.OnChangeHandle(0)
  Ui.Place(Ui.Button(window, "Previous", "<", function() pager:SetPrev() end), "left", 16, 0, 60, 84)
  Ui.Place(Ui.Button(window, "Next", ">", function() pager:SetNext() end), "right", -16, 0, 60, 84)
end

local function BuildCarousel(node)
  Ui.Place(Ui.Label(node, "WinnersTitle", "Today's winners", {align = "MiddleCenter"}), "bottom", 0, 124, 600, 48)
  local carousel = Ui.Place(Ui.Template(node, "Widgets/Carousel", "Winners"), "bottom", 0, 0, 960, 116)
  local content = carousel.transform:Find("Content").sceneObject
  for place, name in ipairs(WINNERS) do
    local card = Ui.Place(Ui.Panel(content, name, Ui.colors.night), "topLeft", 0, 0, 220, 116)
    Ui.Label(card, "Text", name .. "\n+" .. (9 - place) * 100, {align = "MiddleCenter"})
  end
end

function Events.Open(node)
  BuildBanner(node)
  BuildCarousel(node)
end

return Events
