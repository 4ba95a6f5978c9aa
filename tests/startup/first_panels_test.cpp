#include "core/config/settings.h"
#include "core/logging/debugger.h"
#include "runtime/assets/resources.h"
#include "runtime/io/files.h"
#include "runtime/scene/scenes.h"
#include "runtime/ui/text.h"
#include "startup/screens/ui_tips.h"
#include "support/fixtures.h"
#include "support/process.h"
#include "support/url_opener.h"
#include "support/user.h"

using namespace runtime;

class MessageBox : public ShellTest {
protected:
    MessageBox() {
        Debugger::SetLogLevel(Debugger::LogLevel_LOG);
        SceneObject::Instantiate(*Resources::Load<SceneObject>("StartPrefab/CanvasMain"));
    }
    void Ask(const std::string& text, bool isOnlyYes) {
        UITips::Instance()->ShowSysMsg(text, isOnlyYes,
                                       [=, this](bool isOK) { answers += text + (isOK ? "+ " : "- "); });
    }
    static std::string Shown() {
        const SceneObject* content = SceneObject::Find("txtContentValue");
        return content ? content->GetComponent<Text>()->text() : "nothing";
    }

    std::string answers;
    User user{*this};
};

TEST_F(MessageBox, EachFormShowsItsOwnButtonsAndReportsTheChoice) {
    EXPECT_EQ(Shown(), "nothing");
    for (const std::string button : {"btnYesOne", "btnYes", "btnExit"}) {
        const bool single = button == "btnYesOne";
        Ask(button, single);
        EXPECT_FALSE(SceneObject::Find(single ? "btnExit" : "btnYesOne"));
        user.Click(button);
        EXPECT_EQ(Shown(), "nothing");
    }
    EXPECT_EQ(answers, "btnYesOne+ btnYes+ btnExit- ");
}

TEST_F(MessageBox, APendingPromptOutlastsHidingAndLaterPrompts) {
    UITips::Instance()->ShowSysMsg("no callback", true, nullptr);
    Ask("first", false);
    UITips::Instance()->HideThisPanel();
    Ask("second", true);
    EXPECT_EQ(Shown(), "first");
    EXPECT_EQ(CountLogged("当前存在未完成操作：first/methed="), 1);
    user.Click("btnExit");
    EXPECT_EQ(answers, "first- ");
}

TEST_F(MessageBox, ACallbackThatPromptsAndFailsStillFreesTheBox) {
    UITips::Instance()->ShowSysMsg("outer", true, [this](bool) {
        Ask("inner", true);
        throw std::runtime_error("broken");
    });
    user.Click("btnYesOne");
    EXPECT_EQ(Shown(), "nothing");
    Ask("next", true);
    EXPECT_EQ(Shown(), "next");
}

using ConsentPanel = RuntimeTest;

TEST_F(ConsentPanel, ItsLinksOpenTheirDocumentsAndRefusingQuits) {
    files::CopyTree(Built("sample/package"), package.path());
    Settings::Current().compliance.documentUrl = "https://docs/";
    Settings::Current().webService.url = "https://api";
    UrlOpener opener(*this);
    Scenes::Load("Start");

    const std::string documents = "https://docs/Compliance/tooldocument/use/100067_";
    const std::pair<std::string, std::string> links[] = {
        {"YinSi", documents + "999_635_147.html"},
        {"YongHu", documents + "999_635_145.html"},
        {"YinYong", documents + "145_637_106.html"},
        {"GeRen", "https://api/v1/data/privacy-collect?gameId=635&unionId=999&siteId=637"},
        {"DiSan", documents + "999_635_146.html"},
        {"YinSiGaiYao", documents + "999_635_148.html"},
    };
    User user(*this);
    for (const auto& [link, address] : links) {
        user.Click("Privacy" + link + "Btn");
        EXPECT_EQ(opener.Take(), address);
    }

    const Ref panel = SceneObject::Find("PanelPrivacyConfirm");
    EXPECT_FALSE(Application::isQuitting());
    user.Click("ButtonRefuse");
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_FALSE(panel);
}
