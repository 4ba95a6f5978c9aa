/*
 * Tests the Android side of the SDK calls, the login, ad and permission bridges and the web view,
 * with and without a Java layer. Scripts call `sdk`; the test layer records the Java calls, and
 * `Answer`, `Fail` and `Send` arrange its answers, its exceptions and messages that come unasked.
 * Messages travel to a scene object by name, and what the scripts get is collected in `heard`,
 * which `Heard` returns and empties after a few frames. `Calls` likewise gives just the calls
 * since it was last read. The last two tests run the whole program as a separate process.
 */
#include "core/logging/debugger.h"
#include "java/java_layer.h"
#include "platform/android/permission_manager.h"
#include "platform/android/tap_tap_log_viewer.h"
#include "platform/android/tap_tap_login_manager.h"
#include "runtime/base/strings.h"
#include "support/fixtures.h"

using namespace runtime;

namespace {

/// Android without a Java layer. Scripts have the platform as `sdk`, and `note(x)` makes a callback that reports.
class BareAndroid : public RuntimeTest {
protected:
    BareAndroid() {
        SetPlatform(Platform::Android);
        Debugger::SetLogLevel(Debugger::LogLevel_LOG);
        SceneObject::Create("Main");
        Lua(R"(
            sdk, heard = QX.SDKMgr.Instance().SDKFramework, {}
            function note(name) return function(text) heard[#heard + 1] = name .. (text or "") end end
            QX.GameLoop.luaSDKCallBack:SetEntryFunction(note(""))
        )");
    }

    /// What the scripts' callbacks report once a chain of answers has had time to arrive.
    std::string Heard() {
        RunFrames(5);
        return Lua("local all = table.concat(heard, ' '); heard = {}; return all");
    }
};

// `BareAndroid` is the first base and so is constructed before `JavaLayer`: the platform is
// already Android when the layer's part is set up.
class Android : public BareAndroid, public JavaLayer {};

// Names of scene objects, to which the layer addresses its messages; a bridge under another name
// would not be found.
const std::string login = "TapTapLoginManager";
const std::string ads = "TakuAdManager";
const std::string permissions = "PermissionManager";

TEST_F(BareAndroid, EveryOperationGivesItsNeutralAnswer) {
    EXPECT_EQ(Lua(R"(return sdk:GetMachineCode(), sdk:GetTotalMemory(), sdk:GetGameVersionCode(), sdk:GetIsDebug(),
                            sdk:SDK_GetElementString("a") == "" and not sdk:IsWxInstall() and not sdk:GetIsPlimbo()
                                and "neutral")"),
              "123456 5368709120 0 3 neutral");
    EXPECT_THAT(Errors(), HasSubstr("AndroidAPI---->GetCellphoneTotalMemory Exception:"));

    // The calls without a callback must return quietly; the ad and the permission request must
    // still end in their failure callbacks, or a script would wait for ever.
    Lua(R"(sdk:Ali_Pay("order") sdk:fastLogin() sdk:SDK_LoginSdk() sdk:SDK_LogoutSdk()
           sdk:SDK_play_TakuAd("s", note("won"), note("lost"))
           sdk:SDK_RequestPermissions(note("granted"), note("denied:")))");
    EXPECT_THAT(Heard(), testing::StartsWith("lost denied:权限申请异常: the Java class"));
    EXPECT_THAT(LuaError("Shell.WebViewWindow():CreateAnWebView()"), HasSubstr("cannot be loaded"));

    EXPECT_FALSE(Application::isQuitting());
    Lua("sdk:SDK_ExitSdk()");
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(Android, OperationsReachTheirJavaMethodsWithTheArgumentsInTheLayersOrder) {
    // Each row holds the script's call, the recorded Java calls and the result as text. Order and
    // number of arguments can differ: `SDK_OpenCommonWebView` takes `type` second and passes it
    // last. `SDK_ShareImage` has two forms; the one with seven arguments passes on just the bytes,
    // shown as `#00ff`, and the first argument.
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {"GetMachineCode()", "getMachineCode()", "device-1"},
        {"GetTotalMemory()", "GetCellphoneTotalMemory()", "1024"},
        {"GetIsShowLog()", "sdkx5t_showDebug()", "true"},
        {"GetGameVersionCode()", "sdkx5t_getGameVersionCode()", "2430"},
        {"SetGameID(7, 'c')", "sdkx5t_initWithSiteid(7,c)", "nil"},
        {"SDK_LianDongWXPay('d', 'o', 2)", "lianDongWxPay(d,o,2)", "nil"},
        {"GetIsPlimbo()", "GetIsPlimbo()", "true"},
        {"InitWeChatKey('id', 'secret')", "WX_Init(id,secret)", "nil"},
        {"IsWxInstall()", "WX_CheckInstall()", "true"},
        {"Ali_Pay('订单')", "Start_AliPay(订单)", "nil"},
        {"WX_Pay('a', 'b', 'c', 'd', 'e', 'f', 'g')", "WX_Pay(a,b,c,d,e,f,g)", "nil"},
        {"fastLogin()", "fastLogin()", "nil"},
        {"SDK_OpenCommonWebView('url', 'type', 1, 'post', 'data')", "openCommonWebView(url,1,post,data,type)", "nil"},
        {"SDK_ShowPermissionSetView('camera')", "openAppSettings()", "nil"},
        {"SDK_SwtchWXOauth()", "sdkx5t_deleteWXOauth()", "nil"},
        {"SDK_GetClickCopy('t')", "CopyTextToClipboard(t)", "nil"},
        {"SDK_ShareText(1, 't')", "WX_Share_Text(t,1)", "nil"},
        {"CheckLebianUpdate()", "checkLebianUpdate()", "5"},
        {"SDK_IsOpened()", "isOpened()", "true"},
        {"SDK_GetElementString('n')", "getElementString(n)", "element"},
        {"SDK_GetElementInt('n')", "getElementInt(n)", "6"},
        {"SDK_GetClickPaste()", "sdkx5t_onClickPaste()", "pasted"},
        {"SDK_ShareImage(1, 'thumb', 'image')", "WX_Share_Image(thumb,1,image)", "nil"},
        {R"(SDK_ShareImage(1, 'thumb', 'text', 2, 3, 4, '\0\255'))", "WX_Share_Image(#00ff,1)", "nil"},
        {"SDK_ShareWebLink(1, 'title', 'text', 'link', 'thumb')", "WX_Share_WebPage(link,1,thumb,title,text)", "nil"},
        {"SDK_ExitSdk()", "finishAndRemoveTask() myPid() killProcess(4242)", "nil"},
    };
    for (const auto& [operation, calls, result] : cases) {
        // The inner parentheses turn a call without results into nil, since `tostring` raises an
        // error when it gets no argument at all.
        EXPECT_EQ(Lua("return tostring((sdk:" + operation + "))"), result) << operation;
        EXPECT_EQ(Calls(), calls);
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(Android, SecretsStayOutOfTheLogEvenWhenAFailureQuotesThem) {
    // Each arranged failure is used once, so the first round fails three times and the second
    // succeeds three times.
    for (const char* method : {"WX_Init", "Start_AliPay", "WX_Pay"}) Fail(method, "refused: TOPSECRET");
    for (int round = 0; round < 2; ++round) {
        Lua(R"(sdk:InitWeChatKey("id", "TOPSECRET") sdk:Ali_Pay("TOPSECRET")
               sdk:WX_Pay("a", "b", "c", "d", "e", "f", "TOPSECRET"))");
    }
    EXPECT_THAT(Errors(), HasSubstr("支付宝支付调用失败: refused: ***\njava.lang.IllegalStateException"));
    EXPECT_EQ(CountLogged("方法调用成功"), 3);

    // The web view's failures reach the script, whose error reaches the log.
    Lua("view = Shell.WebViewWindow(); view:CreateAnWebView()");
    for (const char* method : {"SavePassword", "SetHttpAuthUsernamePassword"}) Fail(method, "refused: TOPSECRET");
    EXPECT_THAT(LuaError("view:SavePassword('host', 'user', 'TOPSECRET')"), HasSubstr("refused: ***"));
    EXPECT_THAT(LuaError("view:SetHttpAuthUsernamePassword('host', 'realm', 'user', 'TOPSECRET')"),
                AllOf(HasSubstr("refused: ***"), HasSubstr("java.lang.IllegalStateException"), Not(HasSubstr("TOP"))));
    // Counts over the whole test, so the successful calls must not log the secret either.
    EXPECT_EQ(CountLogged("TOPSECRET"), 0);
}

TEST_F(Android, ForcedExitFallsBackToFinishAndThenToTheEngine) {
    // The first exit falls from `finishAndRemoveTask` to `finish` and then ends the process, so
    // the engine is not asked to quit. In the second only `killProcess` fails, and the engine
    // takes over.
    Fail("finishAndRemoveTask", "too old");
    Lua("sdk:ForceExitGame()");
    EXPECT_EQ(Calls(), "finishAndRemoveTask() finish() myPid() killProcess(4242)");
    EXPECT_FALSE(Application::isQuitting());

    Fail("killProcess", "denied");
    Lua("sdk:ForceExitGame()");
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(Android, EachLoginOutcomeReachesTheScriptsAsJson) {
    // {"kid":"kid/\"7","macKey":"mac-key"}
    const std::string keys = "eyJraWQiOiJraWQvXCI3IiwibWFjS2V5IjoibWFjLWtleSJ9";
    // The failure message holds a quote, an emoji and a line break; in the JSON the quote and the
    // break are escaped and the emoji stays as it is.
    const std::tuple<const char*, const char*, std::string> cases[] = {
        {"HandleLoginSuccess", "open-1", R"({"type":"login","result":"success","extendParameters":")" + keys + "\"}"},
        {"HandleLoginFailed", "坏\"😀\n", R"({"type":"login","result":"fail","msg":"坏\"😀\n"})"},
        {"HandleLoginCancel", "", R"({"type":"login","result":"cancel","msg":"用户取消登录"})"},
        {"HandleAgeLimit", "", R"({"type":"AgeLimit","channel":"taptap"})"},
    };
    for (const auto& [message, argument, json] : cases) {
        Answer("login", login, message, argument);
        Lua("sdk:SDK_LoginSdk()");
        EXPECT_EQ(Heard(), json);
    }
    Answer("logout", login, "HandleLogoutSuccess");
    Lua("sdk:SDK_LogoutSdk()");
    EXPECT_EQ(Heard(), R"({"type":"logout_success","channel":"taptap"})");

    for (const std::string& credential : {keys, std::string("kid/"), std::string("mac-key")})
        EXPECT_EQ(CountLogged(credential), 0);
}

TEST_F(Android, LoginBridgeTakesItsNameStaysAloneAndSurvivesFailingCalls) {
    // The first bridge is renamed to the name that messages use. The second is destroyed with its
    // object, so the `Ref` to that object turns false.
    auto& first = Add<TapTapLoginManager>("Misnamed");
    const Ref second = &Add<TapTapLoginManager>("Second").sceneObject();
    RunFrames();
    EXPECT_EQ(SceneObject::Find(login), &first.sceneObject());
    EXPECT_FALSE(second);

    // An arranged failure is used once, so the later calls work again. The error log has three
    // lines for four failures, as `GetKid` gives an empty text without an error there.
    for (const char* method : {"isLoggedIn", "getOpenId", "getKid", "login"}) Fail(method, "broken");
    EXPECT_FALSE(first.IsLoggedIn());
    EXPECT_EQ(first.GetOpenId() + first.GetKid(), "");
    first.Login();
    EXPECT_EQ(Errors(), "检查登录状态失败: broken\n获取用户ID失败: broken\nTapTap登录失败: broken\n");
    EXPECT_TRUE(first.IsLoggedIn());
    EXPECT_EQ(first.GetOpenId(), "open-1");
}

TEST_F(Android, LogViewerPrintsTheFileThatTheBridgeNamesAfterALogin) {
    auto& viewer = TapTapLoginManager::Instance().sceneObject().AddComponent<TapTapLogViewer>();
    JavaClass("qx.test.LoginBridge").CallStatic("setLogFile", data / "login.log");
    // The viewer knows no path until `GetLogPath` has asked the bridge for it, which is why the
    // same call first reports an empty path and then a missing file.
    EXPECT_EQ(viewer.GetLogContent(), "日志文件路径为空，请先初始化日志系统");
    viewer.GetLogPath();
    EXPECT_EQ(viewer.GetLogContent(), "日志文件不存在: " + data / "login.log");

    data.Write("login.log", "一行");
    // The outcome of a login, even a cancelled one, makes the viewer print the file without being
    // called.
    Send(login, "HandleLoginCancel");
    EXPECT_THAT(Heard(), HasSubstr("cancel"));
    EXPECT_THAT(Logged(), HasSubstr("=== TapTap Android端日志 ===\n一行\n=== 日志结束 ===\n"));

    viewer.ClearLog();
    SetPlatform(Platform::IOS);
    viewer.ClearLog();
    // One `clearLog` for two calls: on iOS the second does not reach Java.
    EXPECT_EQ(Calls(), "getLogFilePath() clearLog()");
}

TEST_F(Android, LogLinesOfTheLayerKeepTheirSeverity) {
    TapTapLoginManager::Instance();
    RunFrames();
    // Static, so that the handler can use it without a capture; its address is also the key by
    // which the handler is removed.
    static std::pair<std::string, LogKind> last;
    Console::messageReceived().Add([](Text text, Text, LogKind kind) { last = {text, kind}; }, &last);
    // The text is split at the first bar, so `W|a|b` is the warning `a|b`. A letter that is not
    // known, like the lower-case `d`, gives a plain log line, and text without a bar is reported
    // as malformed.
    const std::tuple<const char*, std::string, LogKind> cases[] = {
        {"D|x", "Android Debug: x", LogKind::Info},
        {"W|a|b", "Android Warning: a|b", LogKind::Warning},
        {"E|", "Android Error: ", LogKind::Error},
        {"d|x", "Android Log: x", LogKind::Info},
        {"X", "Shell收到格式错误的Android日志: X", LogKind::Warning},
        {"", "Shell收到空的Android日志", LogKind::Warning},
    };
    for (const auto& [logData, line, kind] : cases) {
        Send(login, "OnAndroidLog", logData);
        RunFrames();
        EXPECT_EQ(last, std::pair(line, kind));
    }
    Console::messageReceived().Remove(&last);
}

TEST_F(Android, AnAdIsInitialisedLoadedShownAndConcludedOnce) {
    // Each answer sets off the next step: once initialised, the manager asks whether a video is
    // ready, loads one, shows it when loaded, and the reward ends the request.
    Answer("initTakuSDK", ads, "HandleTakuInitSuccess");
    Answer("loadRewardedVideoAd", ads, "HandleRewardedVideoLoaded");
    Answer("showRewardedVideoAd", ads, "HandleRewardedVideoRewarded");
    Lua("sdk:SDK_play_TakuAd('one', note('won'), note('lost'))");
    EXPECT_EQ(Heard(), "won");
    EXPECT_EQ(Calls(), "initTakuSDK() isRewardedVideoAdReady() loadRewardedVideoAd() showRewardedVideoAd(one)");

    JavaClass("com.kolvar.tqvb.TakuAdManager").CallStatic("setReady", true);
    // A second request replaces the first while that is pending, so the callbacks of `two` hear
    // nothing. Waiting for a permission does not end a request; the failure does, and the reward
    // that follows it finds no callback.
    for (const char* failure : {"HandleRewardedVideoNotReady", "HandleRewardedVideoLoadFailed"}) {
        Lua("sdk:SDK_play_TakuAd('two', note('replaced'), note('replaced'))");
        Lua("sdk:SDK_play_TakuAd('three', note('won'), note('lost'))");
        for (const char* message : {"HandleRewardedVideoLoadWaitingPermission", failure, "HandleRewardedVideoRewarded"})
            Send(ads, message);
        EXPECT_EQ(Heard(), "lost");
        EXPECT_THAT(Calls(), testing::EndsWith("(two) isRewardedVideoAdReady() showRewardedVideoAd(three)"));
    }
}

TEST_F(Android, AnAdRequestedInsideACallbackKeepsItsOwnCallbacks) {
    JavaClass("com.kolvar.tqvb.TakuAdManager").CallStatic("setReady", true);
    // Arranged answers are used in order: the first initialisation fails and the one for `second`
    // succeeds. `third` needs none, as the SDK is initialised by then.
    Answer("initTakuSDK", ads, "HandleTakuInitFailed", "offline");
    Answer("initTakuSDK", ads, "HandleTakuInitSuccess");
    for (int video = 0; video < 2; ++video) Answer("showRewardedVideoAd", ads, "HandleRewardedVideoRewarded");
    // Each new request is made while the manager is still inside the callback of the last one.
    // Callbacks cleared only after that call would take the new request's with them.
    Lua(R"(sdk:SDK_play_TakuAd("first", note("won1"), function()
               note("lost1")()
               sdk:SDK_play_TakuAd("second", function()
                   note("won2")()
                   sdk:SDK_play_TakuAd("third", note("won3"), note("lost3"))
               end, note("lost2"))
           end))");
    EXPECT_EQ(Heard(), "lost1 won2 won3");
}

TEST_F(Android, AJavaFailureInAStepThatAnAnswerStartsFailsTheRequestOnce) {
    const JavaClass layer("com.kolvar.tqvb.TakuAdManager");
    // Each starts from an SDK that has not been initialised, and arranges what comes after its success.
    const std::tuple<bool, const char*, const char*> cases[] = {
        {false, "isRewardedVideoAdReady", "initTakuSDK() isRewardedVideoAdReady()"},
        {false, "loadRewardedVideoAd", "initTakuSDK() isRewardedVideoAdReady() loadRewardedVideoAd()"},
        {true, "showRewardedVideoAd", "initTakuSDK() isRewardedVideoAdReady() showRewardedVideoAd(s)"},
    };
    for (const auto& [isReady, failing, calls] : cases) {
        layer.CallStatic("setReady", isReady);
        Answer("initTakuSDK", ads, "HandleTakuInitSuccess");
        Fail(failing, "SDK broken");
        Lua("sdk:SDK_play_TakuAd('s', note('won'), note('lost'))");
        EXPECT_EQ(Heard(), "lost") << failing;
        EXPECT_EQ(Calls(), calls);
        // The request has ended, so outcomes that arrive late must reach nobody.
        for (const char* outcome : {"HandleRewardedVideoRewarded", "HandleRewardedVideoNotReady"}) Send(ads, outcome);
        EXPECT_EQ(Heard(), "") << failing;
        // A new manager, whose SDK is not initialised.
        SceneObject::Find(ads)->Destroy();
        RunFrames();
    }

    // A video that has been loaded, and cannot be shown.
    layer.CallStatic("setReady", false);
    Answer("initTakuSDK", ads, "HandleTakuInitSuccess");
    Answer("loadRewardedVideoAd", ads, "HandleRewardedVideoLoaded");
    Fail("showRewardedVideoAd", "SDK broken");
    Lua("sdk:SDK_play_TakuAd('s', note('won'), note('lost'))");
    EXPECT_EQ(Heard(), "lost");
    Send(ads, "HandleRewardedVideoRewarded");
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(CountLogged("SDK broken"), 4);
}

TEST_F(Android, APermissionRequestGetsOneAnswerAndMayStartAnother) {
    // The second answer belongs to the request that the denied callback makes. Its text `unused`
    // is not passed on, since `granted2` is heard without it.
    Answer("checkAndRequestPermissions", permissions, "HandlePermissionsDenied", "CAMERA,存储");
    Answer("checkAndRequestPermissions", permissions, "HandleAllPermissionsGranted", "unused");
    Lua(R"(sdk:SDK_RequestPermissions(note("granted1"), function(denied)
               note("denied1:")(denied)
               sdk:SDK_RequestPermissions(note("granted2"), note("denied2:"))
           end))");
    EXPECT_EQ(Heard(), "denied1:CAMERA,存储 granted2");
    Send(permissions, "HandlePermissionsDenied");
    EXPECT_EQ(Heard(), "");

    Fail("checkAndRequestPermissions", "busy");
    Lua("sdk:SDK_RequestPermissions(note('granted'), note('denied:'))");
    // The exception has already ended the request, so this late grant is not heard.
    Send(permissions, "HandleAllPermissionsGranted");
    EXPECT_EQ(Heard(), "denied:权限申请异常: busy");
}

TEST_F(BareAndroid, ASecondBridgeOnAnObjectThatTheRunKeepsTakesOnlyItself) {
    const Ref host = SceneObject::Find("Main");
    host->KeepAcrossScenes();
    // A duplicate bridge that destroyed its scene object would take `Main`, or the first bridge
    // itself, with it. The unchanged number of components shows that just the new component went.
    const auto check = [&]<class Bridge>(Bridge& first) {
        const Ref<Bridge> live = &first;
        for (const Ref<SceneObject>& object : {host, Ref(&first.sceneObject())}) {
            const size_t before = object->components().size();
            object->AddComponent<Bridge>();
            RunFrames();
            // Ends only the lambda, not the test, so the second bridge is checked even if the
            // first fails.
            ASSERT_TRUE(object && live);
            EXPECT_EQ(object->components().size(), before) << object->name();
        }
        EXPECT_EQ(&Bridge::Instance(), &first);
    };
    check(TapTapLoginManager::Instance());
    check(PermissionManager::Instance());
}

TEST_F(Android, StoragePermissionIsAskedOfTheLayerOnlyOnAndroid) {
    PermissionManager& manager = PermissionManager::Instance();
    // On Android the failing call counts as not granted; on iOS the answer is true without asking
    // Java.
    Fail("isStoragePermissionGranted", "broken");
    for (const Platform platform : {Platform::Android, Platform::IOS}) {
        SetPlatform(platform);
        EXPECT_EQ(manager.IsStoragePermissionGranted(), platform == Platform::IOS);
        manager.OpenAppSettings();
    }
    EXPECT_EQ(Calls(), "isStoragePermissionGranted() openAppSettings()");
}

TEST_F(Android, WebViewForwardsEachOperationAndHearsThePage) {
    Lua("view = Runtime.SceneObject('Page'):AddComponent(Shell.WebViewWindow); view:CreateAnWebView()");
    EXPECT_EQ(Calls(), "Init(activity) register(WebViewWindow__1,OnCallFromWeb)");

    const std::string operations =
        "SetMargin(1,2,3,4) SetMarginPercent(0.5,1.5,2.5,3.5) SetBackground(-1,2) LoadUrl('u') LoadData('a','b','c') "
        "LoadDataWithBaseURL('a','b','c','d','e') Show(true) GetShowState() ClearCache() "
        "SetHorizontalScrollbarOverlay(true) SetVerticalScrollbarOverlay(false) SavePassword('a','b','c') "
        "SetHttpAuthUsernamePassword('a','b','c','d') StopLoading() Reload() GoBack() GoForward() GoBackOrForward(-2) "
        "PageUp(true) PageDown(false) ClearView() SetInitialScale(80) InvokeZoomPicker() PauseTimers() ResumeTimers() "
        "ClearFormData() ClearHistory() ClearSslPreferences()";
    // No operation contains a space, so replacing the spaces puts `view:` before each. The layer
    // records the same text without quotes, which lets one string serve as both script and
    // expectation.
    Lua("view:" + ReplaceAll(operations, " ", " view:"));
    EXPECT_EQ(Calls(), ReplaceAll(operations, "'", ""));
    EXPECT_EQ(Lua("view:PostUrl('u', '汉') return tostring(view:GetShowState())"), "true");
    // The text goes to Java as its UTF-8 bytes, `e6 b1 89` for `汉`, and `Show(true)` from the list
    // above still holds.
    EXPECT_EQ(Calls(), "PostUrl(u,#e6b189) GetShowState()");

    // A message that comes before a callback is set is dropped, not kept for later.
    Send("WebViewWindow__1", "OnCallFromWeb", "too early");
    EXPECT_EQ(Heard(), "");
    Lua("view:SetWebCallBack(note('page:'))");
    Send("WebViewWindow__1", "OnCallFromWeb", "关闭😀");
    EXPECT_EQ(Heard(), "page:关闭😀");

    Fail("Reload", "no page");
    EXPECT_THAT(LuaError("view:Reload()"), HasSubstr("no page"));
    Lua("Shell.Override('WebViewForAndroid', 'LoadUrl', function(self, url) note('slot:')(url) end) view:LoadUrl('u')");
    EXPECT_EQ(Heard(), "slot:u");
}

TEST_F(Android, EachWebViewPlugInIsDestroyedExactlyOnce) {
    EXPECT_THAT(LuaError("view = Shell.WebViewWindow(); view:Reload()"), HasSubstr("call CreateAnWebView first"));
    // Creating again destroys the plug-in before it, and `Destroy` ends the second; the third ends
    // with its scene object. Each gets a number of its own.
    Lua("view:CreateAnWebView(); view:CreateAnWebView(); view:Destroy()");
    EXPECT_NE(LuaError("view:Reload()"), "");
    RunFrames();
    EXPECT_FALSE(SceneObject::Find("WebViewWindow__2"));
    Lua("view = Shell.WebViewWindow(); view:CreateAnWebView(); view.sceneObject:Destroy()");
    RunFrames();
    const auto life = [](Text id) {
        return "Init(activity) register(WebViewWindow__" + id + ",OnCallFromWeb) Destroy()";
    };
    EXPECT_EQ(Calls(), life("1") + " " + life("2") + " " + life("3"));

    SetPlatform(Platform::Linux);
    EXPECT_THAT(LuaError("Shell.WebViewWindow():CreateAnWebView()"), HasSubstr("only Android has a web view"));
}

TEST(AndroidProgram, LoadsTheLayerThatItsSettingsNameAndStillQuitsOnASignal) {
    const TempFolder folder;
    folder.Write("app/settings.json", JavaLayer::LayerSettings());
    folder.Write("app/scenes/Start.json",
                 R"({"objects": [{"name": "Login", "components": [{"class": "TapTapLoginManager"}]}]})");
    // The checks are switched on before the program starts; the flag found in its output proves
    // that they ran, so a log without warnings means something.
    JavaLayer::CheckEveryCall();
    Process shell({Built("qxshell"), "--package", folder / "app", "--data", folder / "data", "--headless", "--platform",
                   "android"});
    ASSERT_TRUE(shell.WaitFor("TapTapLoginManager Start")) << shell.err();
    shell.Signal(SIGTERM);
    const auto run = shell.Wait();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("TapTap Android桥接初始化成功"));
    EXPECT_THAT(run.err, HasSubstr("-Xcheck:jni"));
    EXPECT_THAT(run.out + run.err, Not(HasSubstr("WARNING"))) << "the machine's checks found a fault";
}

TEST(AndroidProgram, EndsAtOnceWhateverThreadsTheLayerKeepsRunning) {
    const TempFolder folder;
    folder.Write("app/settings.json", JavaLayer::LayerSettings());
    folder.Write("busy.json", R"({"android": {"tapTapBridge": "qx.test.BusyBridge"}})");
    folder.Write("app/scenes/Start.json",
                 R"({"objects": [{"name": "Login", "components": [{"class": "TapTapLoginManager"}]}]})");
    JavaLayer::CheckEveryCall();
    for (const bool bySignal : {true, false}) {
        std::vector<std::string> command = {Built("qxshell"), "--package",  folder / "app",       "--data",
                                            folder / "data",  "--settings", folder / "busy.json", "--headless",
                                            "--platform",     "android"};
        if (!bySignal) command.insert(command.end(), {"--frames", "30"});
        Process shell(command);
        // A line from the busy bridge shows that its Java side is running before the end is
        // awaited.
        ASSERT_TRUE(shell.WaitFor("Android Debug: busy")) << shell.err();
        if (bySignal) shell.Signal(SIGTERM);
        // Far longer than an end takes, even under the sanitizers.
        ASSERT_TRUE(shell.EndsWithin(std::chrono::seconds(30))) << (bySignal ? "on a signal" : "on quitting");
        const auto run = shell.Wait();
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.out + run.err, Not(HasSubstr("WARNING"))) << "the machine's checks found a fault";
    }
}

}  // namespace
