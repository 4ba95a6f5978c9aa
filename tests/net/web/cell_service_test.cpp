#include "core/config/settings.h"
#include "runtime/base/strings.h"
#include "support/fixtures.h"
#include "support/http_server.h"
#include "support/stand_in_server.h"

using runtime::Platform;
using testing::ContainsRegex;
using testing::UnorderedElementsAre;

namespace {

/// Drives `CellService` and `WebControl` as a script does. `Tell(name)` makes a callback that notes what it gets.
class WebClient : public ShellTest {
protected:
    void Start() {
        // The start-up's own update check is kept from the test's server.
        std::string& url = Settings::Current().webService.url;
        // `Boot` has to see an empty address and `InitParam` the real one, so the address is put
        // back between the two.
        const std::string service = std::exchange(url, "");
        Boot();
        url = service;
        Lua("Shell.WebControl.InitParam()");
        // Arguments are joined with a bar, so a reply `r` with the tag `t` is noted as `slot:r|t`,
        // and with an empty tag as `slot:r|`. The name `slot` marks what came through the game
        // loop's callback.
        Lua(R"(Cell, Control, told = Shell.CellService, Shell.WebControl, {}
               function Tell(name) return function(...) told[#told + 1] = name .. ":" .. table.concat({...}, "|") end end
               QX.GameLoop.luaCellServiceCallBack:SetEntryFunction(Tell("slot")))");
    }

    /// Runs the chunk, and frames until that many callbacks have run.
    std::vector<std::string> Told(const std::string& source, int count = 1) {
        // One Lua call clears the table, runs the source and counts, with no frame in between, so
        // a count of 0 proves that the callbacks wait for a later frame.
        EXPECT_EQ(Lua("told = {} " + source + " return #told"), "0") << "a callback ran inside the call";
        RunUntil([&] { return std::stoi(Lua("return #told")) >= count; });
        return runtime::Split(Lua("return table.concat(told, '\\n')"), "\n");
    }
};

/// Against a server that answers with the session id and the body.
class UnsignedPosts : public WebClient {
protected:
    UnsignedPosts() {
        Settings::Current().webService.url = server.Url();
        Start();
        Lua("url = ...", {server.Url()});
    }

    // Declared before `server`, so the counter exists before the first request can arrive and
    // until the server is gone.
    std::atomic<int> requests = 0;
    const HttpServer server{[this](HttpServer::Request in) {
        ++requests;
        EXPECT_EQ(in.headers["content-type"], "application/json;charset=utf-8");
        return HttpServer::Reply{in.headers["sessionid"] + in.body, in.target == "/bad" ? 500 : 200};
    }};
};

}  // namespace

TEST_F(WebClient, StartUpRequestsReachTheServiceSignedWithThePlatformsCodes) {
    StandInServer server({"--reply", "gethotupdatefile=folder", "check-game-update=store"});
    server.Use();
    Start();
    const std::string ids = R"("appId":"100067","gameId":"635","unionId":"999","siteId":"635"\})";

    const std::pair<Platform, std::string> cases[] = {{Platform::Linux, R"("1","sysOs":"4",)"},
                                                      {Platform::Android, R"("3","sysOs":"1",)"},
                                                      {Platform::IOS, R"("3","sysOs":"2",)"}};
    for (const auto& [platform, codes] : cases) {
        SetPlatform(platform);
        EXPECT_THAT(Told("Control.InitParam() Control.RequestIosWebGameUpdate(Tell'ok', Tell'fail')"),
                    ElementsAre("ok:store"));
        EXPECT_THAT(server.out(), ContainsRegex(R"(check-game-update \{"version":"[^"]*","sign":"\w{32}",)"
                                                R"("terminalSource":)" +
                                                codes + ids));
    }

    EXPECT_THAT(Told("Control.RequestGameUpdate(Tell'ok', Tell'fail')"), ElementsAre("ok:folder"));
    // The platform is still iOS from the loop's last round, yet this request has `terminalSource`
    // 0 and no `sysOs`.
    EXPECT_THAT(server.out(), ContainsRegex(R"(gethotupdatefile \{"version":"[^"]*","userIp":"","sign":"\w{32}",)"
                                            R"("terminalSource":"0","macAddress":"",)" +
                                            ids));
    EXPECT_THAT(Logged(), Not(HasSubstr(Settings::Current().webService.appSecret)));
}

TEST_F(WebClient, SignsTheCallersParametersOnceAndWithTheCurrentIdentity) {
    StandInServer server({"--reply", "x=reply"});
    server.Use();
    Start();
    Lua("secret = ...", {Settings::Current().webService.appSecret});

    // Of two values for `version` the first stays, the empty name is dropped, and nil is sent as
    // null. The identity follows the caller's own parameters.
    EXPECT_THAT(Told(R"(Control.InitOtherGameCellService("12", secret, "34")
                        Cell.AddParamer("version", "9") Cell.AddParamer("version", "8") Cell.AddParamer("", "x")
                        Cell.AddParamer("none", nil)
                        Cell.WebRequest("tag", "/v1/data/x"))"),
                ElementsAre("slot:reply|tag"));
    EXPECT_THAT(server.out(), HasSubstr(R"({"version":"9","none":null,"appId":"12","gameId":"34","unionId":"999",)"
                                        R"("siteId":"635","sign":")"));

    // A body that starts with `appId` shows that the request before used up `version` and `none`.
    Told(R"(Cell.WebRequest("", "/v1/data/x"))");
    EXPECT_THAT(server.out(), HasSubstr(R"(/x {"appId":"12")"));

    // Reversed, the secret keeps its length, so the request is sent and the server turns it down.
    EXPECT_THAT(Told(R"(Control.InitOtherGameCellService("12", secret:reverse(), "34")
                        Control.RequestGameUpdate(Tell'ok', Tell'fail'))"),
                ElementsAre("fail:403 Forbidden"));

    // An empty secret stops the request before it is sent, and `kept` stays for the next one,
    // which goes out once `InitParam` has restored the identity.
    Lua(R"(Control.InitOtherGameCellService("12", "", "34")
           Cell.AddParamer("kept", "1") Cell.WebRequest("", "/v1/data/x"))");
    EXPECT_EQ(CountLogged("too short"), 1);
    Told(R"(Control.InitParam() Cell.WebRequest("", "/v1/data/x"))");
    EXPECT_THAT(server.out(), HasSubstr(R"(/x {"kept":"1",)"));
}

TEST_F(WebClient, ComponentsThatAScriptConstructsAreAlive) {
    Start();
    EXPECT_EQ(Lua("return Cell() == Cell.Instance(), Control().enabled"), "true true");
    Lua("file = ...", {data.Write("file", "x")});
    EXPECT_THAT(Told("QX.WebRequestMgr():GetText(file, Tell'text')"), ElementsAre("text:x"));
}

TEST_F(WebClient, WithoutAServiceARequestFailsInTheNextFrameAndReadsNoFile) {
    Settings::Current().webService.appSecret = "";
    Start();
    // The second call names no callbacks and ends in those that the first one set, hence two
    // failures. It is given an existing file, so reading that file would show up as a missing
    // failure.
    Lua("Control.RequestGameUpdate(Tell'ok', Tell'fail') Cell.WebRequestPost('', ..., '')", {data.Write("file", "x")});
    EXPECT_EQ(Lua("return #told"), "0");
    RunFrames(1);
    EXPECT_EQ(Lua("return table.unpack(told)"), "fail:Not a web address fail:Not a web address");
}

TEST_F(WebClient, EveryStoreReviewReplyEndsInOneCallback) {
    const std::string failed = "fail:请求数据失败，请检查网络连接或稍后再试！";
    // Success needs the number 10000 as `Result`, while `isCheck` may be text or a number. Another
    // number hands its `Message` to the failure callback; an unknown member, a `Result` in quotes,
    // `null` and HTML count as unreadable.
    const std::pair<std::string, std::string> cases[] = {{R"({"Result":10000,"isCheck":"1"})", "ok:1"},
                                                         {R"({"Result":10000,"Message":null,"isCheck":0})", "ok:0"},
                                                         {R"({"Result":3,"Message":"no"})", "fail:no"},
                                                         {R"({"Result":10000,"isCheck":"1","data":1})", failed},
                                                         {R"({"Result":"10000"})", failed},
                                                         {"null", failed},
                                                         {"<html>", failed},
                                                         {"status 500", failed}};
    // One reply is used per request, in order, so a request beyond the one per case, such as a
    // start-up check, would shift all later ones.
    std::atomic<size_t> next = 0;
    const HttpServer server([&](const auto&) {
        const std::string& reply = cases[next++].first;
        return HttpServer::Reply{reply, reply == "status 500" ? 500 : 200};
    });
    Settings::Current().webService.url = server.Url();
    Start();

    for (const auto& [reply, expected] : cases) {
        EXPECT_THAT(Told("Control.GetGameIsCheck(function(result) Tell'ok'(result.isCheck) end, Tell'fail')"),
                    ElementsAre(expected))
            << reply;
    }
    EXPECT_EQ(CountLogged("the reply is unreadable"), 4);
}

TEST_F(UnsignedPosts, AReplyGoesToTheCallbacksThatWereCurrentWhenItsRequestStarted) {
    // A call by URL sets or clears the callback, and a post without one keeps it: `2` still goes
    // to `first`, while `3`, whose call names none, falls to the slot. The replies may arrive in
    // any order.
    EXPECT_THAT(Told(R"(Cell.WebRequestByURL(url, "1", Tell'first')
                        Cell.WebRequestPostUrl(url, "2", "tag")
                        Cell.WebRequestByURL(url, "3")
                        Cell.WebRequestByURL(url, "4", Tell'last'))",
                     4),
                UnorderedElementsAre("first:1", "first:2", "slot:3|", "last:4"));

    // Requests to the base address keep callbacks of their own, so `5` goes to the slot although
    // `last` is set. `6` reaches `ok` even though `later` is set before its reply is handled.
    EXPECT_THAT(Told(R"(Cell.WebRequestPost("tag", "/", "5")
                        Cell.WebRequest("", "/bad", Tell'ok', Tell'fail')
                        Cell.WebRequestPost("", "/", "6")
                        Cell.WebRequest("", "/bad", Tell'later', Tell'laterFail'))",
                     4),
                UnorderedElementsAre("slot:5|tag", "fail:500 Internal Server Error", "ok:6",
                                     "laterFail:500 Internal Server Error"));
}

TEST_F(UnsignedPosts, OnlyAFailureAtTheBaseAddressIsPassedOnToTheScripts) {
    // The failure callback gets the bare message, and the slot gets it as JSON with the tag, so
    // two notes are awaited.
    EXPECT_THAT(
        Told("Cell.WebRequest('tag', '/bad', nil, Tell'fail')", 2),
        ElementsAre("fail:500 Internal Server Error", R"(slot:{"code":"0","msg":"500 Internal Server Error"}|tag)"));
    EXPECT_THAT(Errors(), HasSubstr("CellService-->500 Internal Server ErrorszCellType::tag"));

    EXPECT_THAT(Told("Cell.WebRequestByURL(url .. '/bad', '', nil, Tell'fail')"),
                ElementsAre("fail:500 Internal Server Error"));

    Lua("QX.GameLoop.luaCellServiceCallBack = nil Cell.WebRequestPost('', '/', 'lost')");
    RunUntil([this] { return CountLogged("---szJosn = lost") == 1; });
}

TEST_F(UnsignedPosts, TheSessionIdGoesToFullAddressesOnlyAndCannotAddHeaderLines) {
    const std::string post = " Cell.WebRequestByURL(url, '.', Tell'ok', Tell'fail')";
    EXPECT_THAT(Told("Cell.InitSessionID('hush')" + post), ElementsAre("ok:hush."));
    EXPECT_THAT(Told("Cell.WebRequestPost('', '/', '.')"), ElementsAre("slot:.|"));
    EXPECT_THAT(Told("Cell.InitSessionID('hush\\r\\nX: y')" + post), ElementsAre(testing::StartsWith("fail:")));
    EXPECT_THAT(Told("Cell.InitSessionID('')" + post), ElementsAre("ok:."));
    // Four posts, but 3 requests: the one whose session id holds a line break fails before it
    // reaches the server.
    EXPECT_EQ(requests, 3);
    EXPECT_THAT(Logged(), Not(HasSubstr("hush")));
}
