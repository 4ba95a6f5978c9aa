-- A ranking of 100,000 players and a bag of goods. Each shows all its rows through a screenful of items.

local Ui = require "Hall.Ui"

local Lists = {title = "Lists"}

local PLAYERS = 100000
local GOODS = 200

local function Child(item, name)
  return item.transform:Find(name).sceneObject
end

local function BuildRanking(node)
  Ui.Place(Ui.Label(node, "RankingTitle", "Ranking", {size = 32}), "topLeft", 0, 0, 400, 44)
  local list = Ui.Inset(Ui.Template(node, "Widgets/List", "Ranking"), 0, 0, 488, 56)
  Ui.Inset(Ui.Label(Child(list, "Item"), "Name", ""), 24, 0, 24, 0)
  Ui.Inset(Ui.Label(Child(list, "Item"), "Score", "", {color = Ui.colors.accent, align = "MiddleRight"}), 24, 0, 24, 0)

  local scroller = list:GetComponent(Shell.UIScroller)
  scroller:RegisterResetCellHandle(function(item)
    Ui.SetText(Child(item, "Name"), "Player " .. item.Index + 1)
    Ui.SetText(Child(item, "Score"), tostring((PLAYERS - item.Index) * 7))
  end)
  scroller:Reset(PLAYERS)
end

local function BuildBag(node, hall)
  Ui.Place(Ui.Label(node, "BagTitle", "Bag: tap to use", {size = 32}), "topRight", 0, 0, 456, 44)
  local grid = Ui.Inset(Ui.Template(node, "Widgets/Grid", "Bag"), -456, 0, 0, 56)
  grid.transform.anchorMin = {1, 0}
  Ui.Label(Child(grid, "Item"), "Number", "", {size = 36, align = "MiddleCenter"})

  local goods = {}
  for number = 1, GOODS do goods[number] = number end

  local scroller = grid:GetComponent(Shell.UIMultiScroller)
  scroller:RegisterResetCellHandle(function(item)
    Ui.SetText(Child(item, "Number"), tostring(goods[item.Index + 1]))
    Shell.UIRewardItem.Get(item.sceneObject).onClick = function()
      hall.SetStatus("Used item " .. table.remove(goods, item.Index + 1))
      item:OnButtonDelClick()
    end
  end)
  scroller:Reset(#goods)
end

function Lists.Open(node, hall)
  BuildRanking(node)
  BuildBag(node, hall)
end

return Lists
