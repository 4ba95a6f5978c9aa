/*
 * Checks the components that pass pointer events on to script callbacks, together with a model
 * turned by dragging and two sprite switchers. A simulated user clicks and drags over a pad of 100
 * by 100, and Lua callbacks add the names of the events to a shared list. Heard joins that list
 * and empties it, so each check sees what happened since the last one and in what order.
 */
#include <gmock/gmock.h>

#include "runtime/ui/image.h"
#include "support/screen_test.h"
#include "support/user.h"
#include "ui/widgets/ui_avatar.h"

using namespace runtime;

namespace {

class Relays : public ScreenTest {
public:
    Relays() {
        pad.SetName("Pad");
        // Note returns a function that records one name. Listen sets such a function on every
        // field it is given, so an event is recorded under the name of the field that received it.
        Lua(R"lua(
            pad, heard = Runtime.SceneObject.Find("Pad"), {}
            function Note(what) return function() heard[#heard + 1] = what end end
            function Listen(relay, ...) for _, field in ipairs({...}) do relay[field] = Note(field) end return relay end
        )lua");
    }
    std::string Heard() { return Lua("local text = table.concat(heard, ' '); heard = {}; return text"); }

    Image& pad = Place<Image>({0, 0, 100, 100});
    User user{*this};
};

TEST_F(Relays, AListenerHandsOnEachEventOnce) {
    // Get is called twice for the same pad and the same function is added twice, yet one click
    // must be heard.
    Lua(R"lua(
        relay = Listen(Shell.PointerEventListener.Get(pad), "onEnter", "onDown", "onPointerUp", "onExit")
        click = Note("click")
        relay:AddClickEvent(click)
        Shell.PointerEventListener.Get(pad):AddClickEvent(click)
    )lua");
    user.Click(pad);
    user.MoveTo({150, 50});
    EXPECT_EQ(Heard(), "onEnter onDown onPointerUp click onExit");

    // This handler clears itself while it runs and then collects garbage, so the relay has to keep
    // the running function alive. It records nothing, which is why onEnter is absent below.
    Lua("relay:RemoveClickEvent(click); relay.onEnter = function() relay.onEnter = nil; collectgarbage() end");
    user.Click(pad);
    EXPECT_EQ(Heard(), "onDown onPointerUp");
    // Here the pad is destroyed in the middle of its own click, and the rest of the dispatch must
    // cope without an error.
    Lua("relay.onDown = function(go) go:DestroyImmediate() end");
    user.Click({50, 50});
    EXPECT_EQ(Errors(), "");
}

TEST_F(Relays, AScriptSimulatesEventsWithOrWithoutARecord) {
    // The handlers are called directly and without an event record. In the second part the drag
    // gets a record with a step of 7, while the end of the drag gets nil and must still leave one
    // sum. Rounding down makes it an integer, so it is written as 7.
    Lua(R"lua(
        local trigger = Listen(Shell.CustomEventTrigger.Get(pad, 0), "onDown", "onEnter", "onExit", "onUp", "onSelect",
                               "onUpdateSelect", "onDrag", "onEndDrag")
        for _, handler in ipairs({"OnPointerDown", "OnPointerEnter", "OnPointerExit", "OnPointerUp", "OnSelect",
                                  "OnUpdateSelected", "OnDrag", "OnEndDrag"}) do trigger[handler](trigger) end

        local relay, step = Shell.PointerEventListenerMore.Get(pad), Runtime.PointerEvent()
        relay.MoveAction = function(sum) Note(math.floor(sum))() end
        step.delta = Runtime.Vector2(7, 0)
        relay:OnDrag(step)
        relay:OnEndDrag(nil)
    )lua");
    EXPECT_EQ(Heard(), "onDown onEnter onExit onUp onSelect onUpdateSelect onDrag onEndDrag 7");
}

TEST_F(Relays, EachDragIsSummedFromZero) {
    Lua("Shell.PointerEventListenerMore.Get(pad).MoveAction = function(sum) Note(math.floor(sum))() end");
    user.Press(pad);
    for (const float step : {30, -10, 5}) user.MoveBy({step, 0});
    user.Release();
    user.Drag(pad, {-20, 0});
    // The three steps give one report, 30 - 10 + 5 = 25. A sum carried over would make the second
    // drag 5 instead of -20.
    EXPECT_EQ(Heard(), "25 -20");
}

TEST_F(Relays, LeavingAHeldButtonLetsItGoOnce) {
    Lua("pad:AddComponent(Shell.ClickEvent):AddClickEvent(Note('up'), Note('down'))");
    user.Press(pad);
    // Leaving the pad already counts as letting go, so the release outside must not add a second
    // "up".
    user.MoveTo({150, 50});
    user.Release();
    EXPECT_EQ(Heard(), "down up");
}

TEST_F(Relays, ATriggerHasACooldownAndASwitch) {
    Lua("trigger = Listen(Shell.CustomEventTrigger.Get(pad, 0.5), 'onClick')");
    // The cooldown of 0.5 s also runs from the trigger's creation, so a click at once is ignored.
    // A refused click does not start it again: after the accepted one, 0.2 s is too soon, but 0.2
    // + 0.3 = 0.5 s is enough.
    for (const auto& [wait, heard] : {std::pair{0.0, ""}, {0.6, "onClick"}, {0.2, ""}, {0.3, "onClick"}}) {
        RunSeconds(wait);
        user.Click(pad);
        EXPECT_EQ(Heard(), heard) << wait;
    }
    Lua(R"lua(
        Listen(trigger, "onDown", "onUp", "onEnter", "onExit", "onDrag", "onEndDrag", "onSelect", "onUpdateSelect")
        Shell.CustomEventTrigger.SetEnable(pad, false)
    )lua");
    // The cooldown is over after this wait, so the silence that follows is due to the switch.
    RunSeconds(1);
    user.Click(pad);
    user.Drag(pad, {80, 0});
    EXPECT_EQ(Heard(), "");
}

TEST_F(Relays, AModelTurnsOnlyForADragThatStartsOnItsArea) {
    auto& avatar = Add<UIAvatar>();
    avatar.touchRect = &pad.sceneObject();
    avatar.transform().SetLocalEulerAngles({0, 30, 0});
    // Dragging right by 40 turns the model from 30 to -10 degrees, which reads as 350. The second
    // drag crosses the pad but begins outside it; had it counted, the angle would be 90.
    user.Drag(pad, {40, 0});
    user.Drag({150, 50}, {-100, 0});
    EXPECT_NEAR(avatar.transform().localEulerAngles().y, 350, 0.01);
}

TEST_F(Relays, SwitchersShowTheirTemplatesSpritesAndReportWrongOnes) {
    for (const std::string name : {"Sun", "Moon"})
        package.Write("resources/" + name + ".png", Texture(2, 2).EncodeToPng());
    package.Write("resources/Icon.json", R"({"components": [{"class": "Image"},
        {"class": "UIImageSwitcher", "spriteArray": ["Sun", "Moon"]},
        {"class": "UISpriteSwitcher", "nameSprites": [{"name": "day", "sprite": "Sun"}, {"name": "day", "sprite": "Moon"}]}]})");
    // Indices start at 0, so 1 is Moon and 2 is out of range. "Day" matches nothing because case
    // counts, and both failures leave Moon in place. Of the two entries named "day" the first
    // wins, which gives Sun. The switcher added to the pad has no sprites at all and logs the
    // third message.
    EXPECT_EQ(Lua(R"lua(
        local icon = Runtime.SceneObject.Instantiate(Runtime.Resources.Load("Icon"))
        local image = icon:GetComponent(Runtime.Image)
        local byIndex, byName = icon:GetComponent("UIImageSwitcher"), icon:GetComponent("UISpriteSwitcher")
        byIndex:SetSprite(1)
        byIndex:SetSprite(2)
        byName:Switch("Day")
        local kept = image.sprite.name
        byName:Switch("day")
        pad:AddComponent("UIImageSwitcher"):SetSprite(0)
        return kept, image.sprite.name
    )lua"),
              "Moon Sun");
    for (const char* line : {"索引越界, index = 2", "没有找到指定名的Sprite", "没有配置Sprite ！"})
        EXPECT_EQ(CountLogged(line), 1) << line;
}

}  // namespace
