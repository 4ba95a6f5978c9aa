#include "platform/sdk_mgr.h"

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "runtime/loop/loop.h"
#include "startup/lua_main.h"
#include "support/fixtures.h"
#include "support/url_opener.h"

using namespace QX::Framework;

class SdkManager : public ShellTest {
protected:
    SdkManager() { CreateHost(); }

    /// A new manager, which sets the channel up again.
    ISDK& StartOn(runtime::Platform platform) {
        SetPlatform(platform);
        SDKMgr::Instance().DestroyImmediate();
        return SDKMgr::Instance().SDKFramework();
    }
};

TEST_F(SdkManager, ThePlatformPicksTheImplementationAndTheUpdateServer) {
    LuaMain::Instance().isCheckUpdate = true;
    EXPECT_EQ(StartOn(runtime::Platform::WebGL).GetMachineCode(), "ZD_gpwmqbnpqz72934");
    EXPECT_TRUE(LuaMain::Instance().isCheckUpdate);
    EXPECT_EQ(StartOn(runtime::Platform::IOS).GetMachineCode(), "654321");
    EXPECT_FALSE(LuaMain::Instance().isCheckUpdate);
    EXPECT_EQ(GamePath::m_szUrlCheck, Settings::Current().update.test);

    Lua("Shell.Override('QX.Framework.IosAPI', 'GetIsDebug', function() return 3 end)");
    EXPECT_EQ(StartOn(runtime::Platform::Linux).GetIsDebug(), 2);
    StartOn(runtime::Platform::IOS);
    EXPECT_EQ(GamePath::m_szUrlCheck, Settings::Current().update.production);
}

TEST_F(SdkManager, AndroidTakesItsIdsFromTheChannelDataThatParses) {
    Lua("Shell.Override('QX.Framework.AndroidAPI', 'GetMetaDataSdk', function(_, key) return meta[key] end)");
    const std::pair<std::string, const char*> cases[] = {
        {"UMENG_CHANNEL = '164-'", "999 635 0"},
        {"UMENG_CHANNEL = '-588', OpenResUpdate = 'true'", "999 635 1"},
        {"UpdateChannelID = '12', UMENG_CHANNEL = '164-588-9'", "164 588 1"},
        {"UpdateChannelID = ' +12', ResUpdateClientChId = '34', UMENG_CHANNEL = '1-2', OpenResUpdate = 'True'",
         "12 34 0"},
    };
    for (const auto& [meta, outcome] : cases) {
        Lua("meta = {" + meta + "}");
        StartOn(runtime::Platform::Android);
        EXPECT_EQ(Lua("return ...", {Constant::UNIONID, Constant::SITEID, +LuaMain::Instance().isCheckUpdate}),
                  outcome);
    }
}

TEST_F(SdkManager, ANativeAnswerReachesTheScriptsSlot) {
    Lua("QX.SDKMgr.Instance().SDKFramework:SetInCheck(true); "
        "QX.GameLoop.luaSDKCallBack:SetEntryFunction(function(json) answer = json end)");
    runtime::Loop::PostNativeMessage("Main", "OnSDKReturn", "{}");
    RunFrames();
    EXPECT_EQ(Lua("return answer, QX.SDKMgr.Instance().SDKFramework:GetIsCheck()"), "{} true");
}

TEST_F(SdkManager, OnlyTheDesktopOpensAWebGame) {
    UrlOpener opener(*this);
    StartOn(runtime::Platform::IOS).SDK_OpenH5Game("https://games.test/ios", true, "user", "tag");
    StartOn(runtime::Platform::Linux).SDK_OpenH5Game("https://games.test/desk", false, "user", "tag");
    EXPECT_EQ(opener.Take(), "https://games.test/desk");
}
