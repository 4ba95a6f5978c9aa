-- A tip that stays inside the page whichever corner it is asked from, and a guide step that points at one button.

local Runtime = Shell.Runtime
local Adapter = Shell.Engine.UIFrame.UIRectAdapte
local Ui = require "Hall.Ui"

local Help = {title = "Help"}

local guide

function Help.Close()
  if not guide then return end
  guide:GetComponent(Shell.GuideEvent):ClearGuideClickAct()
  guide:Destroy()
  guide = nil
end

local function BuildTips(node)
  local tip = Ui.Place(Ui.Panel(node, "Tip", Ui.colors.good), "center", 0, 0, 300, 96)
  Ui.Label(tip, "Text", "This tip always\nstays on the page.", {color = Ui.colors.night, align = "MiddleCenter"})
  tip:AddComponent(Runtime.CanvasGroup)
  local adapter = tip:AddComponent(Adapter)

  local function ShowAt(corner)
    adapter:SetAdapteUI(node.transform:Find(corner), tip.transform, Adapter.Corner.RightBotton)
  end
  for _, corner in ipairs({"topLeft", "topRight", "bottomLeft", "bottomRight"}) do
    Ui.Place(Ui.Button(node, corner, "?", function() ShowAt(corner) end), corner, 0, 0, 72, 72)
  end
  ShowAt("topRight")
end

-- Dims the whole screen but for the button, margins of the safe area included. A click on any other button ends the step too.
local function StartGuide(screen, target, action)
  guide = Ui.Template(screen, "Widgets/Guide", "Guide")
  local mask = guide:GetComponentInChildren(Shell.GuideMask)
  mask:Init()
  mask:Play(target)

  local content = guide.transform:Find("PanelContent")
  content.position = target.transform.position
  local skip = content:Find("NodeDialog/NextBtn").sceneObject
  Ui.Inset(Ui.Label(content:Find("NodeDialog").sceneObject, "Text", "Claim your daily gift here."), 24, 0, 150, 0)
  Ui.Label(skip, "Label", "Skip", {align = "MiddleCenter"})
  skip:GetComponent(Runtime.Button).onClick:Add(Help.Close)
  content:Find("NodeFinger/FingerBtn"):GetComponent(Runtime.Button).onClick:Add(action)
  guide:GetComponent(Shell.GuideEvent):AddGuideClickAct(target:GetComponent(Runtime.Button), Help.Close)
end

function Help.Open(node, hall)
  local function Claim()
    hall.SetStatus("Gift claimed")
    Help.Close()
  end
  BuildTips(node)
  local claim = Ui.Highlight(Ui.Place(Ui.Button(node, "Claim", "Daily gift", Claim), "center", 0, 0, 280, 80), true)
  StartGuide(Runtime.SceneObject.Find("CanvasMain/NormalLayer"), claim, Claim)
end

return Help
