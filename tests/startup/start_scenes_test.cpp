/*
 * Plays the scenes before the logon as a user would: splash, consent, restricted mode and logo
 * overlay. The tests load a scene or add its component, let time run, click objects by name, and
 * look at which objects and which scene are there. Android tests call StartOnAndroid first, since
 * it patches the answers that the scenes get. The last test plays the sample from a script
 * instead.
 */
#include <fmt/core.h>

#include "core/config/constant.h"
#include "runtime/assets/resources.h"
#include "runtime/io/files.h"
#include "runtime/io/preferences.h"
#include "runtime/scene/scenes.h"
#include "runtime/ui/scroll_view.h"
#include "startup/screens/splash.h"
#include "startup/screens/ui_false_model.h"
#include "startup/screens/ui_privacy.h"
#include "storage/settings/local_cache.h"
#include "support/fixtures.h"
#include "support/played_sample.h"
#include "support/url_opener.h"
#include "support/user.h"
#include "ui/text/hyper_link_text.h"

using namespace runtime;

namespace {

class StartScenes : public ShellTest {
protected:
    StartScenes() {
        // The scenes are copied before Pack, so that they are part of what it packs.
        files::CopyTree(Built("sample/package/scenes"), package / "scenes");
        Pack();
    }

    static bool Shows(const char* path) { return SceneObject::Find(path); }
    /// Starts the host, and has the Android layer answer so.
    void StartOnAndroid(const std::string& channel = "", int environment = 3) {
        SetPlatform(Platform::Android);
        CreateHost();
        // An empty channel works in the first override because Lua counts "" as true; any other
        // key gives "" as well.
        Lua(R"(local channel, environment = ...
               local sdk = "QX.Framework.AndroidAPI"
               Shell.Override(sdk, "GetMetaDataSdk", function(_, key) return key == "channelPlatform" and channel or "" end)
               Shell.Override(sdk, "GetIsDebug", function() return environment end))",
            {channel, environment});
    }
    void Enter(const char* scene) {
        Scenes::Load(scene);
        RunFrames(5);
    }
    void ClickLink(const char* path, size_t index) {
        const auto& text = *SceneObject::Find(path)->GetComponent<HyperLinkText>();
        // A link can have several boxes; the centre of the last one is taken from the text's own
        // space to the world, and from there to the screen.
        const Vector3 link = text.transform().TransformPoint(WithZ(text.links().at(index).boxes.back().center(), 0));
        // The scene's canvas is drawn through a camera of its own.
        user.Click(WorldToScreenPoint(text.canvas()->eventCamera(), link));
    }

    User user{*this};
};

TEST_F(StartScenes, TheSplashStaysUntilTheConsentPanelIsAnsweredBesideTheOfflineNotice) {
    Preferences::DeleteKey("PrivacyAgreed_test.app_1.0");
    Application::SetNetwork(Network::None);
    Scenes::Load("Start");
    RunSeconds(3.9);
    EXPECT_TRUE(Shows("imgLogo") && Shows("imgBg") && !Shows("imgFont"));
    // At 6.9 seconds the splash pictures have changed, but the scene must not, as long as the
    // panel is unanswered.
    RunSeconds(3);
    EXPECT_TRUE(!Shows("imgLogo") && Shows("imgFont"));
    EXPECT_TRUE(Shows("PanelPrivacyConfirm/SafeArea/Content/Notice/btnYesOne"));
    EXPECT_EQ(Scenes::current(), "Start");
    user.Click("ButtonSure");
    RunFrames(3);
    EXPECT_EQ(Scenes::current(), "Logon");
}

TEST_F(StartScenes, OnAndroidTheSplashAndTheConsentSceneGoByKeysOfTheirOwn) {
    StartOnAndroid();
    const auto afterSplash = [this] {
        Add<UIBg>();
        RunSeconds(4.2);
        return Scenes::current();
    };
    EXPECT_EQ(afterSplash(), "Privacy");
    user.Click("ButtonYes");
    EXPECT_EQ(LocalCacheLuaCtr::instance->ReadPrefs(0, 100000), "1");
    RunSeconds(1.1);
    EXPECT_EQ(Scenes::current(), "Logon");

    // The consent saved under 100000 does not skip the Privacy scene: it opens without its panel
    // and moves on by itself. The key 10000, with one zero less, is what lets the splash go
    // straight to Logon.
    EXPECT_EQ(afterSplash(), "Privacy");
    EXPECT_FALSE(Shows("PanelPrivacy"));
    RunSeconds(1);
    EXPECT_EQ(Scenes::current(), "Logon");

    LocalCacheLuaCtr::instance->SaveToPrefs(0, 10000, "1");
    EXPECT_EQ(afterSplash(), "Logon");
}

TEST_F(StartScenes, EveryLinkAndButtonOpensItsOwnDocument) {
    StartOnAndroid("", 2);
    Settings::Current().webService.testUrl = "https://test/";
    UrlOpener opener(*this);
    const auto page = [](int type) {
        return fmt::format(
            "https://test/v1/data/compliancIndexv2.html?gameId=635&unionId=999&siteId=635&&type={}&version=1.0.0",
            type);
    };
    // The order is that of the links and of btn1 to btn6, while the number is the type in the
    // address. The two differ: btn1 opens type 6 and btn5 type 3.
    const std::pair<int, const char*> documents[] = {{6, "btnYongHuXieYi"},   {1, "btnYinSi"},
                                                     {2, "btnZhaiYao"},       {4, "btnPersonQingDan"},
                                                     {3, "btnShouJiQingDan"}, {5, "btnQuanXian"}};
    Enter("Privacy");
    // 0 is the lower end of the scroll range, which brings the end of the text into view before
    // its links are clicked.
    SceneObject::FindOfType<ScrollView>()->SetVerticalNormalizedPosition(0);
    RunFrames();
    for (size_t i = 0; i < std::size(documents); ++i) {
        for (const char* text : {"Content/Text", "textYinSi"}) {
            ClickLink(text, i);
            EXPECT_EQ(opener.Take(), page(documents[i].first)) << text;
        }
        user.Click(fmt::format("btn{}", i + 1));
        EXPECT_EQ(opener.Take(), page(documents[i].first));
    }
    // Refusing leads to a second question with a link of its own, and refusing again to buttons
    // for the same six documents.
    user.Click("ButtonNo");
    user.Click("YinSi");
    EXPECT_EQ(opener.Take(), page(1));

    user.Click("JuJue");
    user.Click("btnSet");
    for (const auto& [type, button] : documents) {
        user.Click(button);
        EXPECT_EQ(opener.Take(), page(type));
    }
}

TEST_F(StartScenes, TheShortChannelHasItsOwnWordingAndTwoDocuments) {
    StartOnAndroid("douyin", 1);
    Settings::Current().compliance.shortText = "one\ntwo {contact}";
    Enter("Privacy");
    // Fully transparent characters take up width without being seen, so each line of the short
    // text begins indented.
    const std::string indent = "<color=#00000000>缩缩</color>";
    EXPECT_THAT(SceneObject::Find("Content/Text")->GetComponent<Text>()->text(),
                testing::StartsWith(indent + "one\n" + indent + "two privacy@example.com<color=#00000000>缩缩缩"));
    EXPECT_EQ(SceneObject::Find("textYinSi")->GetComponent<HyperLinkText>()->links().size(), 2u);
    EXPECT_EQ(RectTransform::Of(*SceneObject::Find("btn2")).anchoredPosition(), (Vector2{183, -280}));
    EXPECT_FALSE(Shows("btn3"));
    EXPECT_THAT(UIPrivacy::Instance()->GetPrivacyByIndex(1),
                testing::StartsWith("https://gateway.test.example.com/v1"));
}

TEST_F(StartScenes, TheChannelChoosesTheTitleAndTheBranding) {
    StartOnAndroid();
    // Union 145 shows that both numbers count: site 224 gives it a title of its own, site 222 the
    // other branding.
    const std::tuple<int, int, std::string, bool> cases[] = {{999, 635, "", false},    {164, 588, "_qmvr", false},
                                                             {380, 1, "_qmvr", false}, {145, 224, "_dovra", false},
                                                             {145, 222, "", true},     {427, 1, "", true}};
    for (const auto& [unionId, siteId, title, isVelTor] : cases) {
        Constant::UNIONID = unionId;
        Constant::SITEID = siteId;
        Enter("Privacy");
        for (const std::string each : {"", "_qmvr", "_dovra"})
            EXPECT_EQ(Shows(("ImageTitle" + each).c_str()), each == title) << unionId;
        Enter("FalseModel");
        EXPECT_EQ(Shows("ImageVelTor"), isVelTor) << unionId;
        EXPECT_NE(Shows("ImageCourt"), isVelTor);
    }
}

TEST_F(StartScenes, TheRestrictedModeSwitchesTabsLeadsBackAndQuits) {
    StartOnAndroid();
    Enter("FalseModel");
    user.Click("btnSet");
    EXPECT_FALSE(Shows("btnGongGao"));
    // The button for this tab is not showing at this point, so its handler is called directly.
    UIFalseModel::Instance()->OnClickBtnGongGaoOpen();
    EXPECT_TRUE(Shows("panelGongGao") && !Shows("panelPrivacy") && !Shows("goPrivacySelect"));
    user.Click("btnPrivacy");
    EXPECT_TRUE(!Shows("panelGongGao") && Shows("panelPrivacy") && Shows("goPrivacySelect"));
    user.Click("btnClose");
    user.Click("roomDaoju");
    EXPECT_EQ(Scenes::current(), "Privacy");

    Enter("FalseModel");
    user.Click("btnAgree");
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(StartScenes, TheLogoOverlayCallsItsActionOnceWhenTheFirstWaitEnds) {
    // A copy gets "(Clone)" after its name, as PanelUpDate(Clone) below shows, so the plain name
    // is given back.
    SceneObject::Instantiate(*Resources::Load<SceneObject>("StartPrefab/CanvasMain")).SetName("CanvasMain");
    for (const float delay : {0.5f, 1.5f, 3.0f}) {
        int calls = 0;
        UILogo::Instance().Active(delay, [&] { ++calls; });
        // The first wait lasts for the delay, but at most 1.5 seconds. For 3.0 the checks come at
        // 1.4, 1.6 and 4.6 seconds, and the last stretch leaves time for a wrong second call to
        // show.
        RunSeconds(std::min(delay, 1.5f) - 0.1);
        EXPECT_TRUE(calls == 0 && Shows("InfoLayer/PanelUpDate(Clone)"));
        RunSeconds(0.2);
        EXPECT_FALSE(Shows("UILogoInstance"));
        RunSeconds(3);
        EXPECT_TRUE(calls == 1 && !Shows("InfoLayer/PanelUpDate(Clone)"));
    }
}

using PlayedStart = PlayedSample;

TEST_F(PlayedStart, AndroidAsksOnceAndTheHallOutlastsTheScenes) {
    // Refuses twice, leaves the restricted mode and only then agrees. The expected output holds
    // the hall's start line once, although several scenes follow one another, so the hall must not
    // be started again.
    const auto first = Play(R"(wait Splash/imgLogo
                               click ButtonSure
                               wait Splash/imgFont
                               click ButtonNo
                               click Tishi/Card/JuJue
                               click btnTuiChu
                               click ButtonYes
                               wait /Logon
                               click Tovrel/Play
                               wait Field/Coin)",
                            {"--platform", "android"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "hall: started\n");

    // Nothing is clicked here: the consent given in the first play must let both scenes pass by
    // themselves.
    const auto next = Play("wait /Privacy\nwait /Logon\nwait Hall", {"--platform", "android"});
    EXPECT_EQ(next.status, 0) << next.err;
}

}  // namespace
