-- The games that the hall can switch to.

local Ui = require "Hall.Ui"

local Games = {title = "Games"}

function Games.Open(node, hall)
  local card = Ui.Place(Ui.Panel(node, "Tovrel", Ui.colors.night), "topLeft", 0, 0, 400, 460)
  local coin = Ui.Place(Ui.Disc(card, "Coin"), "top", 0, -40, 150, 150)
  Ui.Label(coin, "Face", "T", {size = 80, color = Ui.colors.night, align = "MiddleCenter"})
  Ui.Place(Ui.Label(card, "Name", "Tovrel", {size = 40, align = "MiddleCenter"}), "top", 0, -212, 340, 56)
  local hint = Ui.Label(card, "Hint", "Catch three coins.", {color = Ui.colors.muted, align = "MiddleCenter"})
  Ui.Place(hint, "top", 0, -272, 340, 44)

  local play = Ui.Button(card, "Play", "Play", function() hall.Play("Tovrel", "Tovrel.Game") end)
  Ui.Highlight(Ui.Place(play, "bottom", 0, 36, 328, 72), true)
end

return Games
