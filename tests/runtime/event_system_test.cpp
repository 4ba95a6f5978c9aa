#include "runtime/input/event_system.h"

#include "runtime/input/event_trigger.h"
#include "runtime/loop/screen.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/mask.h"
#include "support/fixtures.h"
#include "support/screen.h"
#include "support/user.h"

using namespace runtime;

class PointerEvents : public testing::Test, public ScreenSandbox {
protected:
    PointerEvents() { Screen::SetSize(800, 800); }

    SceneObject& AddBox(SceneObject& parent, const std::string& name, Rect area) {
        SceneObject& box = Place<Image>(area, &parent.transform()).sceneObject();
        box.SetName(name);
        return box;
    }
    /// Has the object note its events, but for the one of each frame.
    SceneObject& Watch(SceneObject& object) {
        EventTrigger& trigger = object.AddComponent<EventTrigger>();
        int type = 0;
        for (const char* name :
             {"enter", "exit", "down", "up", "click", "begin", "drag", "end", "scroll", "select", "deselect"}) {
            trigger.AddEntry(static_cast<EventTrigger::Type>(type++), Note(object.name() + "." + name));
        }
        return object;
    }
    Button& AddButton(SceneObject& parent, const std::string& name, Rect area) {
        Button& button = AddBox(parent, name, area).AddComponent<Button>();
        button.onClick.Add([this, name] { heard_ += name + " "; });
        return button;
    }
    EventTrigger::Listener Note(std::string text) {
        return [this, text](PointerEvent&) { heard_ += text + " "; };
    }
    std::string Heard() { return std::exchange(heard_, ""); }

    SceneObject& stage = canvas.sceneObject();
    User user{*this};

private:
    std::string heard_;
};

TEST_F(PointerEvents, AClickGoesToTheNearestHandlerAndSelectsIt) {
    SceneObject& card = Watch(AddBox(stage, "A", {100, 100, 200, 200}));
    AddBox(card, "Icon", {0, 0, 50, 50});
    user.Click("Icon");
    EXPECT_EQ(Heard(), "A.enter A.select A.down A.up A.click ");
    EXPECT_EQ(EventSystem::selected(), &card);
    EXPECT_TRUE(EventSystem::IsPointerOverObject());

    user.Click({600, 600});
    EXPECT_EQ(Heard(), "A.exit A.deselect ");
    User(*this, 0).Click(card);
    EXPECT_EQ(Heard(), "A.enter A.select A.down A.up A.click A.exit ") << "a finger leaves as it lifts";
}

TEST_F(PointerEvents, ADragStartsPastTheThresholdAndTakesThePressFromAButtonInside) {
    SceneObject& list = Watch(AddBox(stage, "List", {0, 0, 400, 400}));
    Button& button = AddButton(list, "Button", {100, 100, 200, 200});
    Vector2 travelled;
    list.GetComponent<EventTrigger>()->AddEntry(EventTrigger::Type::Drag,
                                                [&](PointerEvent& event) { travelled += event.delta; });
    user.Drag(button, {8, 0});
    EXPECT_EQ(Heard(), "List.enter List.select Button ");
    user.Drag(button, {24, 0});
    EXPECT_EQ(Heard(), "List.begin List.drag List.drag List.drag List.end ");
    EXPECT_EQ(travelled, (Vector2{24, 0}));
}

TEST_F(PointerEvents, AButtonIsNotClickedWhenThePressEndsElsewhereOrIsCancelledOrLocked) {
    Button& button = AddButton(stage, "Button", {0, 0, 100, 100});
    const Graphic& face = *button.GetComponent<Graphic>();
    user.Press(button);
    EXPECT_EQ(face.tint, button.pressedTint);
    user.MoveTo({500, 500});
    user.Release();
    EXPECT_EQ(face.tint, white);

    user.Press(button);
    Input::Reset();
    user.Release();

    button.SetInteractable(false);
    user.Click(button);
    button.SetInteractable(true);
    CanvasGroup& group = stage.AddComponent<CanvasGroup>();
    group.interactable = false;
    user.Click(button);
    EXPECT_EQ(Heard(), "");

    group.interactable = true;
    user.Click(button);
    EXPECT_EQ(Heard(), "Button ");
}

TEST_F(PointerEvents, TheFrontTargetThatNoFilterRefusesIsHit) {
    AddButton(stage, "Back", {0, 0, 400, 400});
    SceneObject& window = AddBox(stage, "Window", {0, 0, 100, 100});
    window.AddComponent<Mask>();
    AddButton(window, "Masked", {0, 0, 400, 400});
    AddButton(stage, "Ghost", {0, 0, 400, 400}).GetComponent<Graphic>()->SetRaycastTarget(false);
    user.Click({50, 50});
    user.Click({200, 200});

    SceneObject& lower = Add<Canvas>().sceneObject();
    AddButton(lower, "Lower", {0, 0, 400, 400});
    user.Click({50, 50});
    lower.GetComponent<Canvas>()->sortingOrder = -1;
    user.Click({50, 50});
    EXPECT_EQ(Heard(), "Masked Back Lower Masked ");
}

TEST_F(PointerEvents, HandlersMayFailOrDestroyTheirObject) {
    AddButton(stage, "Back", {0, 0, 100, 100});
    Lua(R"(local box, Type = ..., Runtime.EventTrigger.Type
           local trigger = box:AddComponent(Runtime.EventTrigger)
           trigger:AddEntry(Type.PointerEnter, function(event) error("at " .. event.position.x) end)
           trigger:AddEntry(Type.PointerDown, function() box:DestroyImmediate() end))",
        {&AddBox(stage, "Doomed", {0, 0, 100, 100})});
    user.Drag("Doomed", {30, 0});
    EXPECT_THAT(Errors(), HasSubstr("at 50"));
    EXPECT_EQ(Heard(), "");
    user.Click("Back");
    EXPECT_EQ(Heard(), "Back ");
}
