/*
 * Sends real requests to a small HTTP server inside the test and checks bodies, errors, limits and
 * what is left on disk. The server picks its fault from the requested path, so each test chooses
 * the behaviour it needs by address. Outcome blocks until a request ends and boils it down to one
 * string, while RunUntil and AwaitEnd keep running frames in the meantime. Static settings such as
 * stallLimit and replyLimit are set before the requests that they should govern.
 */
#include "runtime/io/web_request.h"

#include <thread>

#include "runtime/io/files.h"
#include "runtime/loop/thread_pool.h"
#include "support/fixtures.h"
#include "support/http_server.h"
#include "support/process.h"

using runtime::WebRequest;
using Reply = HttpServer::Reply;

namespace {

class WebRequests : public RuntimeTest {
protected:
    /// The body, or else the error.
    static std::string Outcome(WebRequest&& request) {
        request.Send();
        request.BlockUntilDone();
        return request.succeeded() ? request.data() : request.error();
    }

    /// Runs until the request ends, or until the server has streamed so much that it never would have.
    void AwaitEnd(const WebRequest& request) {
        RunUntil([&] { return request.isDone() || server.streamed() >= HttpServer::streamCap; });
    }

    // The first matching path wins, and whatever matches none is echoed as method, target and
    // body. After "/to?" comes the address to redirect to, so "/to?/stall" leads on to "/stall".
    const HttpServer server{[](const HttpServer::Request& in) -> Reply {
        if (in.target.starts_with("/to?")) return {"moved", 302, {{"Location", in.target.substr(4)}}};
        if (in.target == "/nowhere") return {"moved", 302};
        if (in.target == "/stall") return {"abcd", 200, {}, Reply::Stall};
        if (in.target == "/unsized") return {"abcd", 200, {}, Reply::Stall, false};
        if (in.target == "/port") return {std::to_string(in.clientPort)};
        if (in.target == "/endless") return {std::string(64 << 10, 'x'), 200, {}, Reply::Endless};
        if (in.target == "/endless-redirect")
            return {std::string(64 << 10, 'x'), 302, {{"Location", "/"}}, Reply::Endless};
        if (in.target.starts_with("/bytes/")) return {std::string(std::stoul(in.target.substr(7)), 'x')};
        if (in.target == "/trickle") return {std::string(100'000, 'x'), 200, {}, Reply::Trickle};
        if (in.target == "/steady") return {std::string(1 << 20, 'x'), 200, {}, Reply::Trickle, true, 64 << 10};
        return {in.method + " " + in.target + in.body};
    }};
};

}  // namespace

TEST_F(WebRequests, EscapeWhatAFileNameMayHoldAndShareTheirConnection) {
    // The space and the three UTF-8 bytes of 中 are escaped while the slashes stay. Upper and lower
    // case hex digits mean the same, so case is ignored.
    EXPECT_THAT(Outcome(WebRequest(server.Url("/a b/中.ab"))), testing::StrCaseEq("GET /a%20b/%E4%B8%AD.ab"));
    // "/port" answers with the client's port, which is the same twice only if the connection was
    // kept.
    EXPECT_EQ(Outcome(WebRequest(server.Url("/port"))), Outcome(WebRequest(server.Url("/port"))));
}

TEST_F(WebRequests, FollowRedirectsWithinTheWebOnly) {
    WebRequest upload(server.Url("/to?/there"), "PUT");
    upload.SetBody("!", "text/x");
    // The method and the body "!" must both survive the redirect.
    EXPECT_EQ(Outcome(std::move(upload)), "PUT /there!");
    // The file exists, so the refusal is due to the kind of address and not to a missing file.
    EXPECT_EQ(Outcome(WebRequest(server.Url("/to?file://" + data.Write("file", "secret")))), "Unsupported protocol");
    // A redirect that names no place to go to is reported as an error by its status.
    EXPECT_EQ(Outcome(WebRequest(server.Url("/nowhere"))), "302 Found");
}

TEST_F(WebRequests, GiveUpOnASilentServerWithoutATimeOutOfTheirOwn) {
    WebRequest::stallLimit = 0.2;
    EXPECT_EQ(Outcome(WebRequest(server.Url("/stall"))), "Request timeout");
}

TEST_F(WebRequests, GiveUpOnAReplyTooSlowToBeOfUseWithoutATimeOutOfTheirOwn) {
    // Windows of half a second at the least speed of 1 KiB a second: the trickle sends a few bytes in each, the steady
    // reply a hundred times what it must, for three windows and more.
    WebRequest::speedWindow = 0.5;
    const std::pair<std::string, bool> cases[] = {{"/trickle", false}, {"/trickle", true}, {"/steady", false}};
    for (const auto& [target, isSaved] : cases) {
        WebRequest request(server.Url(target));
        if (isSaved) request.SaveTo(data / "file");
        const std::string outcome = Outcome(std::move(request));
        // Half a second at 1 KiB a second asks for 512 bytes. The steady body must arrive whole,
        // although it takes longer than one window.
        EXPECT_EQ(outcome, target == "/steady" ? std::string(1 << 20, 'x') : "Request timeout") << target;
    }
    EXPECT_FALSE(data.Has("file"));
}

TEST_F(WebRequests, PutNothingInPlaceOnceAbortedEvenWhileTheirSavedFileIsBeingChecked) {
    const std::string local = "file://" + data.Write("source", "local");
    for (const std::string& url : {server.Url("/bytes/10"), local}) {
        // The check below uses these flags by reference from another thread, so they must outlive
        // it. The wait for the thread pool before the end of the round sees to that.
        std::atomic<bool> isChecking = false, isAborted = false;
        WebRequest request(url);
        request.SaveTo(data / "file");
        request.CheckSavedFile([&](const std::string&) {
            isChecking = true;
            isChecking.notify_all();
            // Holds the check open until the request has been aborted, which fixes the order of
            // events without any sleeping.
            isAborted.wait(false);
        });
        request.Send();
        isChecking.wait(false);
        request.Abort();
        // The check may return only after the abort. The other way round, the file could already
        // be in place by then.
        isAborted = true;
        isAborted.notify_all();
        while (runtime::ThreadPool::IsBusy()) std::this_thread::yield();
        EXPECT_EQ(request.error(), "Request aborted") << url;
        // Neither the target file nor a temporary one may remain beside the source.
        EXPECT_THAT(runtime::files::List(data.path()), ElementsAre(data / "source")) << url;
    }
}

TEST_F(WebRequests, ShowTheirProgressWhileTheBodyComes) {
    // The length of a redirect's own body tells nothing of the one that follows.
    const std::pair<std::string, float> cases[] = {
        {"/stall", 0.5f}, {"/to?/stall", 0.5f}, {"/unsized", 0}, {"/to?/unsized", 0}};
    for (const auto& [target, progress] : cases) {
        WebRequest request(server.Url(target));
        EXPECT_EQ(request.progress(), 0);
        request.Send();
        // The server stalls after 2 of its 4 bytes, which gives 0.5. Without a stated length the
        // progress has to stay 0.
        RunUntil([&] { return request.downloadedBytes() == 2; });
        EXPECT_FLOAT_EQ(request.progress(), progress) << target;
        EXPECT_FALSE(request.isDone());
        request.Abort();
        EXPECT_EQ(request.error(), "Request aborted");
        // Progress counts as complete once a request has ended, even by an abort.
        EXPECT_EQ(request.progress(), 1);
    }
}

// Keeps the certificate it was shown and refuses it each time.
TEST_F(WebRequests, SendNothingOverAConnectionWhoseCertificateTheHandlerRefuses) {
    struct Refuser : runtime::CertificateHandler {
        bool ValidateCertificate(const runtime::ServerCertificate& certificate) override {
            seen = certificate.bytes;
            return false;
        }
        std::string seen;
    };
    const auto refuser = std::make_shared<Refuser>();
    const HttpServer secure([](const auto&) { return Reply{"reached"}; }, true);
    // Makes the server's own certificate a trusted one, so that only the handler can be the reason
    // for a refusal.
    setenv("SSL_CERT_FILE", secure.certificate().c_str(), true);

    // The second attempt shows that a refused connection is not kept and used again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        WebRequest request(secure.Url());
        request.SetCertificateHandler(refuser);
        EXPECT_NE(Outcome(std::move(request)), "reached");
    }
    EXPECT_EQ(refuser->seen, runtime::files::Read(secure.certificate()));
    // Without a handler the same server is reached, so the failures above came from the handler.
    EXPECT_EQ(Outcome(WebRequest(secure.Url())), "reached");
}

TEST_F(WebRequests, RefuseABodyAsSoonAsItIsPastTheirLimitAndNameTheAddress) {
    WebRequest::replyLimit = 1 << 20;
    // Once the threads of the transfers are up.
    Outcome(WebRequest(server.Url("/port")));
    const uint64_t peakBefore = PeakMemory();
    // What the connection holds on its way comes on top of what the client has taken.
    constexpr uint64_t slack = 16 << 20;
    const std::pair<const char*, bool> cases[] = {
        {"/endless", false}, {"/endless", true}, {"/endless-redirect", false}};
    for (const auto& [target, isSaved] : cases) {
        // The server's count runs on over all cases, so each one measures from its own start.
        const uint64_t streamedBefore = server.streamed();
        WebRequest request(server.Url(target));
        if (isSaved) {
            request.SaveTo(data / "file");
            // The general limit does not apply to saved bodies, so this case needs its own.
            request.SetBodyLimit(1 << 20);
        }
        request.Send();
        AwaitEnd(request);
        EXPECT_EQ(request.result(), WebRequest::Result::DataProcessingError) << target;
        // The message names the address that was asked for, also when the endless body belongs to
        // the redirect.
        EXPECT_THAT(request.error(), HasSubstr("longer than 1048576 bytes from " + server.Url(target))) << target;
        EXPECT_LT(server.streamed() - streamedBefore, slack) << target;
        EXPECT_FALSE(data.Has("file"));
    }
    // The peak never falls, so one look after the loop covers all three cases.
    EXPECT_LT(PeakMemory() - peakBefore, 2 * slack);
}

TEST_F(WebRequests, HoldOrSaveABodyUpToTheirLimit) {
    WebRequest::replyLimit = 100;
    struct Case {
        int size;
        std::optional<uint64_t> ownLimit;
        bool isSaved, succeeds;
    };
    // A body that goes to a file does not weigh on memory.
    const Case cases[] = {{100, {}, false, true}, {101, {}, false, false}, {101, 101, false, true},
                          {500, {}, true, true},  {500, 499, true, false}, {500, 500, true, true}};
    for (const auto& [size, ownLimit, isSaved, succeeds] : cases) {
        WebRequest request(server.Url("/bytes/" + std::to_string(size)));
        if (ownLimit) request.SetBodyLimit(*ownLimit);
        if (isSaved) request.SaveTo(data / "file");
        request.Send();
        request.BlockUntilDone();
        EXPECT_EQ(request.succeeded(), succeeds) << size << request.error();
        EXPECT_EQ(data.Has("file"), isSaved && succeeds) << size;
        // Clears the way for the next case, whose check for the file must not find this one's.
        runtime::files::Remove(data / "file");
    }
}
