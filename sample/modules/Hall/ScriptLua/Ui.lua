-- The sample's look, and the few helpers that build it.
--
-- A node is a scene object with a rectangle. Each helper takes the parent node and a name, and gives the new node.
-- A new node fills its parent until Place or Inset says otherwise. The screen is at least 1334 x 750 units, less what
-- a notch hides.

local Runtime = Shell.Runtime

local Ui = {}

Ui.colors = {
  night = "#16203A",
  panel = "#22304F",
  raised = "#34476F",
  accent = "#F2B544",
  good = "#5CC8A0",
  alert = "#F07860",
  ink = "#F4F1E8",
  muted = "#A5B4D2",
  shade = "#0B1020C0",
}

Ui.anchors = {
  topLeft = {0, 1}, top = {0.5, 1}, topRight = {1, 1},
  left = {0, 0.5}, center = {0.5, 0.5}, right = {1, 0.5},
  bottomLeft = {0, 0}, bottom = {0.5, 0}, bottomRight = {1, 0},
}

-- Adds a component and sets its fields.
function Ui.Add(node, class, fields)
  local component = node:AddComponent(class)
  for field, value in pairs(fields or {}) do component[field] = value end
  return component
end

-- Fills the parent, but for these margins.
function Ui.Inset(node, left, bottom, right, top)
  local rect = node.transform
  rect.anchorMin, rect.anchorMax = {0, 0}, {1, 1}
  rect.offsetMin, rect.offsetMax = {left, bottom}, {-right, -top}
  return node
end

-- Pins the node by one of Ui.anchors to the same point of its parent, moved right by x and up by y.
function Ui.Place(node, anchor, x, y, width, height)
  local rect, point = node.transform, Ui.anchors[anchor]
  rect.anchorMin, rect.anchorMax, rect.pivot = point, point, point
  rect.anchoredPosition, rect.sizeDelta = {x, y}, {width, height}
  return node
end

function Ui.Node(parent, name)
  local node = Runtime.SceneObject(name, parent.transform)
  node:AddComponent(Runtime.RectTransform)
  return Ui.Inset(node, 0, 0, 0, 0)
end

-- A copy of a template from the package's resources. It keeps the template's placement.
function Ui.Template(parent, template, name)
  local node = Runtime.SceneObject.Instantiate(Runtime.Resources.Load(template), parent.transform)
  node.name = name
  return node
end

-- A whole screen on the shell's canvas, which outlives the module: destroy the screen before a switch. The screen
-- keeps to the safe area, and its content stays below a notch. Gives the screen, and then the node to build on.
function Ui.Screen(name)
  local screen = Ui.Template(Runtime.SceneObject.Find("CanvasMain/NormalLayer"), "Widgets/Screen", name)
  return screen, screen.transform:Find("Content").sceneObject
end

local function Picture(parent, name, sprite, type, color)
  local node = Ui.Node(parent, name)
  Ui.Add(node, Runtime.Image, {sprite = Runtime.Resources.Load(sprite, Runtime.Sprite), type = type, color = color})
  return node
end

-- A rectangle with rounded corners.
function Ui.Panel(parent, name, color)
  return Picture(parent, name, "Art/Panel", Runtime.Image.Type.Sliced, color or Ui.colors.panel)
end

function Ui.Disc(parent, name, color)
  return Picture(parent, name, "Art/Disc", Runtime.Image.Type.Simple, color or Ui.colors.accent)
end

-- The style may give size, color and align (a name of Runtime.Alignment). Clicks pass through a label.
function Ui.Label(parent, name, text, style)
  style = style or {}
  local node = Ui.Node(parent, name)
  Ui.Add(node, Runtime.Text, {
    text = text,
    fontSize = style.size or 28,
    color = style.color or Ui.colors.ink,
    alignment = Runtime.Alignment[style.align or "MiddleLeft"],
    raycastTarget = false,
  })
  return node
end

function Ui.SetText(label, text)
  label:GetComponent(Runtime.Text).text = text
end

local function PlayClick()
  local speaker = Runtime.SceneObject.Find("/Speaker")
  if not speaker then
    speaker = Runtime.SceneObject("Speaker")
    Ui.Add(speaker, Runtime.AudioSource, {clip = Runtime.Resources.Load("Sounds/Click")})
  end
  speaker:GetComponent(Runtime.AudioSource):Play()
end

-- Makes a panel or a disc clickable.
function Ui.OnClick(node, action)
  local button = node:AddComponent(Runtime.Button)
  button.onClick:Add(PlayClick)
  button.onClick:Add(action)
  return node
end

function Ui.Button(parent, name, text, action)
  local node = Ui.Panel(parent, name, Ui.colors.raised)
  Ui.Label(node, "Label", text, {align = "MiddleCenter"})
  return Ui.OnClick(node, action)
end

-- Shows a button in the accent colour, or plain again.
function Ui.Highlight(button, on)
  button:GetComponent(Runtime.Image).color = on and Ui.colors.accent or Ui.colors.raised
  button:GetComponentInChildren(Runtime.Text).color = on and Ui.colors.night or Ui.colors.ink
  return button
end

-- Stacks its children from the top, as wide as itself. They keep their heights: see Row.
function Ui.Column(parent, name, spacing)
  local node = Ui.Node(parent, name)
  Ui.Add(node, Runtime.VerticalLayoutGroup, {spacing = spacing, childWidth = Runtime.LinearLayoutGroup.ChildSize.Fill})
  return node
end

-- Gives a child of a column its height.
function Ui.Row(node, height)
  return Ui.Place(node, "topLeft", 0, 0, 0, height)
end

-- A column that scrolls when it grows too long. Gives the window, and then the column.
function Ui.ScrollingColumn(parent, name, spacing)
  local window = Ui.Panel(parent, name)
  Ui.Add(window, Runtime.Mask, {showMaskGraphic = false})
  local column = Ui.Column(window, "Content", spacing)
  column.transform.anchorMin, column.transform.pivot = {0, 1}, {0.5, 1}
  Ui.Add(column, Runtime.ContentFitter, {fitsHeight = true})
  Ui.Add(window, Runtime.ScrollView, {content = column.transform, horizontal = false})
  return window, column
end

return Ui
