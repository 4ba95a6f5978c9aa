#include "startup/load_resource.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "core/calls/game_loop.h"
#include "runtime/assets/resources.h"
#include "runtime/io/files.h"
#include "runtime/io/preferences.h"
#include "runtime/loop/thread_pool.h"
#include "runtime/ui/image.h"
#include "startup/lua_main.h"
#include "startup/manifests/xml_manager.h"
#include "startup/screens/ui_tips.h"
#include "support/fixtures.h"
#include "support/http_server.h"
#include "support/releases.h"
#include "support/screen.h"
#include "support/user.h"

using namespace runtime;

namespace {

int CountRoots(const std::string& name) {
    return std::ranges::count_if(SceneObject::Roots(), [&](const SceneObject* root) { return root->name() == name; });
}

using StartUpInterface = ShellTest;

TEST_F(StartUpInterface, ACanvasOfTheSceneIsKeptAndGivenTheBackground) {
    SceneObject::Create("NodeBottom", &SceneObject::Create("CanvasMain").transform());
    Add<LoadResource>("Main").LoadUIResoures();
    EXPECT_EQ(CountRoots("CanvasMain"), 1);
    EXPECT_TRUE(SceneObject::Find("CanvasMain/NodeBottom/PanelBg(Clone)"));
    EXPECT_TRUE(LoadResource::IsReadyAllData());
}

TEST_F(StartUpInterface, ALegacyModuleReplacesTheCanvasAndTheMessageBox) {
    Boot();
    int called = 0;
    for (int round = 0; round < 2; ++round) ShellHost::Get().LoadMoreGameMainResoures("MJ", [&] { ++called; });
    EXPECT_EQ(CountRoots("CanvasMainOld"), 2);
    EXPECT_TRUE(SceneObject::Find("CanvasMain/NodeBottom/PanelBg"));
    EXPECT_EQ(UITips::Instance()->sceneObject().path(), "CanvasMain/CanvasFocus/PanelTips(Clone)");

    EXPECT_THAT(ErrorOf([&] { ShellHost::Get().LoadMoreGameMainResoures("None", [&] { ++called; }); }),
                HasSubstr("预知不存在..."));
    EXPECT_EQ(called, 2);
}

TEST_F(StartUpInterface, BeforeConsentTheNetworkPromptStaysUntilItIsConfirmed) {
    Preferences::DeleteKey("PrivacyAgreed_test.app_1.0");
    Application::SetNetwork(Network::None);
    SceneObject::Instantiate(*Resources::Load<SceneObject>("StartPrefab/CanvasMain"));
    SceneObject& main = SceneObject::Create("Main");
    main.SetActive(false);
    SceneObject& panel = SceneObject::Create("Consent");
    panel.SetActive(false);
    main.AddComponent<LuaMain>().privacyPanelObj = &panel;
    main.SetActive(true);

    RunFrames(3);
    User(*this).Click("PanelTips/btnYesOne");
    RunFrames(3);
    EXPECT_FALSE(SceneObject::Find("PanelTips"));
    EXPECT_FALSE(LoadResource::IsReadyAllData());
}

TEST_F(StartUpInterface, AnAvatarAddressTakesAnotherSize) {
    SceneObject::Create("Main");
    EXPECT_EQ(Lua(R"(local helper = Shell.LoadResource.Instance
                     return helper:GetWXHeadUrl("a/b/132", 0), helper:GetWXHeadUrl("132", 64), #helper:GetWXHeadUrl(nil, 1))"),
              "a/b/0 64 0");
}

class Screenshot : public testing::Test, public ScreenSandbox {};

TEST_F(Screenshot, SavesTheAreaUnderTheLocalTime) {
    ::setenv("TZ", "CST-8", 1);
    ::tzset();
    std::filesystem::current_path(data.path());
    Place<Image>({50, 20, 10, 10}).SetColor({1, 0, 0, 1});
    Shot();
    Add<LoadResource>("Main").Screenshot(50, 20, 30, 20);
    RunFrames();

    const std::vector<std::string> saved = files::ListTree(data / "capture");
    ASSERT_THAT(saved, ElementsAre(testing::MatchesRegex("Screenshot63845427903[0-9]{7}\\.png")));
    const auto picture = Texture::Decode(data.Read("capture/" + saved[0]));
    EXPECT_EQ(picture->size(), Vector2(30, 20));
    EXPECT_EQ(picture->GetPixel(5, 5), red);
    EXPECT_EQ(picture->GetPixel(15, 15), black);
}

class CodePatch : public ShellTest {
protected:
    CodePatch() {
        TestRelease{.more = {{"Hall/CodePatch.lua", R"(
            secret = "patched"
            Shell.Override("LoadResource", "GetWXHeadUrl", function() return secret end))"}}}
            .WriteTo(data / "635");
    }

    /// Gives what the patched method answers once the load has ended.
    std::string Apply() {
        resources.LoadCodePatch();
        while (ThreadPool::IsBusy()) std::this_thread::yield();
        QX::Framework::GameLoop::onUpdate();
        RunFrames(3);
        return resources.GetWXHeadUrl("", 0);
    }

    const std::string file = "635/Hall/shell.patch";
    LoadResource& resources = Add<LoadResource>("Main");
};

TEST_F(CodePatch, RunsInAnEnvironmentOfItsOwnAndNeverRunsItsHeader) {
    data.Write(file, "error();" + data.Read(file).substr(8));
    EXPECT_EQ(Apply(), "patched");
    EXPECT_EQ(Lua("return secret"), "nil");
}

TEST_F(CodePatch, IsLeftAloneUnlessTheManifestListsTheseVeryBytes) {
    const std::string patch = data.Read(file);
    for (const std::string& bytes : {patch + " ", std::string("short")}) {
        data.Write(file, bytes);
        EXPECT_EQ(Apply(), "");
    }
    data.Write(file, patch);
    data.Write("635/Hall/android.xml", ManifestText("", ItemText("/other/shell.patch", patch)));
    EXPECT_EQ(Apply(), "");
    EXPECT_EQ(Errors(), "");
}

using BrowserBuild = ShellTest;

TEST_F(BrowserBuild, FetchesTheListedFilesFromLastToFirstAndThenStartsTheScripts) {
    std::string asked;
    const HttpServer server(
        [&](const HttpServer::Request& request) { return asked += request.target, HttpServer::Reply{"x"}; });
    SetPlatform(Platform::WebGL);
    Boot();
    package.Write("assets/635/android/Hall/webgl_logon.xml",
                  ManifestText("modulename='Hall' code='1' gameid='635' rescode='9'", ItemText("/a.txt", "a")));
    Lua(R"(hall = QX.XMLManager.Instance:GetXmlInfo("Hall")
           local files = hall:GetAllFiles()
           for _, url in ipairs{...} do
               local file = QX.XMLFileInfo()
               file.urlPath, files[#files + 1] = url, file
           end
           hall:loadWebXml("Hall"))",
        {server.Url("/1"), server.Url("/2"), server.Url("/art.ab"), server.Url("/2"), data.Write("local", "bytes")});
    RunUntil([&] { return CountLogged("XMLManager: Lua执行和缓存重置完成"); });
    EXPECT_EQ(asked, "/2/1");
    EXPECT_EQ(
        Lua("return hall:isExists('a.txt'), hall:GetABData(...), hall:GetABData('none')", {data.path() + "\\/local"}),
        "true bytes nil");
}

TEST_F(BrowserBuild, StopsWaitingForBundlesThatNeverLoadAfterFifteenChecks) {
    CreateHost();
    QX::Framework::XMLManager::Instance().GetXmlInfo("Hall").loadWebXml("Hall");
    RunUntil([&] { return CountLogged("XMLManager: 开始检查AB包状态"); });
    RunSeconds(29);
    EXPECT_EQ(CountLogged("XMLManager: 开始执行Lua"), 0);
    RunSeconds(10);
    EXPECT_EQ(CountLogged("(尝试 15/15): False"), 1);
    EXPECT_EQ(CountLogged("XMLManager: 开始执行Lua"), 1);
}

}  // namespace
