/*
 * Tests posts that run on the thread pool: `HttpWebRequestMgr` hands replies to the scripts
 * through the game loop's callback, and `HttpWebController` reports to C++ callbacks. `Post`
 * prefixes each outcome with the thread it arrived on. The check on the scripts first waits for
 * the pool to be idle, then runs frames that deliver the replies.
 */
#include "net/web/http_web_controller.h"
#include "net/web/http_web_request_mgr.h"
#include "runtime/loop/loop.h"
#include "support/fixtures.h"
#include "support/http_server.h"

using QX::Framework::HttpWebRequestMgr;
using runtime::Loop;

namespace {

class PoolPosts : public ShellTest {
protected:
    /// What the callbacks of `HttpWebController` get, and on which thread.
    std::string Post(const std::string& url) {
        const runtime::Completion<std::string> outcome;
        const auto tell = [outcome](const std::string& text) {
            outcome.SetResult((Loop::IsMainThread() ? "main: " : "pool: ") + text);
        };
        const auto succeed = [tell](const WebServiceData& reply) { tell(reply.data + "|" + reply.szCellType); };
        HttpWebController::AsyncDoPost(url, "body", "tag", succeed, tell, "text/x");
        // An idle pool means that no work of this post is left to run into the next one.
        RunUntil([&] { return outcome.IsDone() && !runtime::ThreadPool::IsBusy(); });
        return outcome.await_resume();
    }

    std::atomic<bool> reached = false;
    const HttpServer server{[this](HttpServer::Request in) -> HttpServer::Reply {
        reached = true;
        if (in.target == "/bad") return {"page", 503};
        if (in.target == "/empty") return {};
        if (in.target == "/stall") return {"abcd", 200, {}, HttpServer::Reply::Stall};
        return {in.headers["content-type"] + "|" + in.headers["connection"] + "|" + in.body};
    }};
};

}  // namespace

TEST_F(PoolPosts, OnlyAReplyThatIsNotEmptyReachesTheScripts) {
    Boot();
    Lua("told = '' QX.GameLoop.luaCellServiceCallBack:SetEntryFunction(function(a, b) told = told .. a .. b end)");
    for (const char* path : {"/empty", "/bad", "/"}) {
        HttpWebRequestMgr::Instance().SendHttpWebRequest(server.Url(path), "中", "!");
    }
    RunUntil([] { return !runtime::ThreadPool::IsBusy(); });
    RunFrames(5);
    // Only `/` adds text: the content type, an empty connection header, the body `中`, then the tag
    // `!`.
    EXPECT_EQ(Lua("return told"), "application/json;charset=utf-8||中!");
    EXPECT_THAT(Errors(), HasSubstr("503 Service Unavailable"));
}

TEST_F(PoolPosts, APostThatNeverEndsDoesNotHoldUpTheExit) {
    HttpWebRequestMgr::Instance().SendHttpWebRequest(server.Url("/stall"), "", "");
    // The request has to be at the server, or the exit would not meet a post in progress.
    RunUntil([this] { return reached.load(); });
    Loop::Shutdown();
    EXPECT_THAT(Errors(), HasSubstr("Request aborted"));
}

TEST_F(PoolPosts, TheControllerReportsEveryOutcome) {
    EXPECT_EQ(Post(server.Url("/")), "pool: text/x|close|body|tag");
    EXPECT_EQ(Post(server.Url("/bad")), "pool: 503 Service Unavailable");
    EXPECT_THAT(Errors(), HasSubstr(server.Url("/bad") + "    \n503 Service Unavailable  503"));
    // A failed connection is reported like a bad status, while an address that cannot be used
    // throws from the call itself.
    EXPECT_THAT(Post("http://127.0.0.1:1/"), testing::StartsWith("pool: "));
    EXPECT_THAT(ErrorOf([this] { Post("nowhere"); }), HasSubstr("not a web address"));

    // Without a network the failure is told on the main thread, not by the pool.
    runtime::Application::SetNetwork(runtime::Network::None);
    EXPECT_EQ(Post(server.Url("/")), "main: 当前网络已经断开");
}
