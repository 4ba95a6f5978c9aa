#include "runtime/io/web_request.h"

#include "runtime/io/files.h"
#include "support/fixtures.h"
#include "support/http_server.h"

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

    const HttpServer server{[](const HttpServer::Request& in) -> Reply {
        if (in.target.starts_with("/to?")) return {"moved", 302, {{"Location", in.target.substr(4)}}};
        if (in.target == "/nowhere") return {"moved", 302};
        if (in.target == "/stall") return {"abcd", 200, {}, Reply::Stall};
        if (in.target == "/unsized") return {"abcd", 200, {}, Reply::Stall, false};
        if (in.target == "/port") return {std::to_string(in.clientPort)};
        return {in.method + " " + in.target + in.body};
    }};
};

}  // namespace

TEST_F(WebRequests, EscapeWhatAFileNameMayHoldAndShareTheirConnection) {
    EXPECT_THAT(Outcome(WebRequest(server.Url("/a b/中.ab"))), testing::StrCaseEq("GET /a%20b/%E4%B8%AD.ab"));
    EXPECT_EQ(Outcome(WebRequest(server.Url("/port"))), Outcome(WebRequest(server.Url("/port"))));
}

TEST_F(WebRequests, FollowRedirectsWithinTheWebOnly) {
    WebRequest upload(server.Url("/to?/there"), "PUT");
    upload.SetBody("!", "text/x");
    EXPECT_EQ(Outcome(std::move(upload)), "PUT /there!");
    EXPECT_EQ(Outcome(WebRequest(server.Url("/to?file://" + data.Write("file", "secret")))), "Unsupported protocol");
    EXPECT_EQ(Outcome(WebRequest(server.Url("/nowhere"))), "302 Found");
}

TEST_F(WebRequests, GiveUpOnASilentServerWithoutATimeOutOfTheirOwn) {
    WebRequest::stallLimit = 0.2;
    EXPECT_EQ(Outcome(WebRequest(server.Url("/stall"))), "Request timeout");
}

TEST_F(WebRequests, ShowTheirProgressWhileTheBodyComes) {
    // The length of a redirect's own body tells nothing of the one that follows.
    const std::pair<std::string, float> cases[] = {
        {"/stall", 0.5f}, {"/to?/stall", 0.5f}, {"/unsized", 0}, {"/to?/unsized", 0}};
    for (const auto& [target, progress] : cases) {
        WebRequest request(server.Url(target));
        EXPECT_EQ(request.progress(), 0);
        request.Send();
        RunUntil([&] { return request.downloadedBytes() == 2; });
        EXPECT_FLOAT_EQ(request.progress(), progress) << target;
        EXPECT_FALSE(request.isDone());
        request.Abort();
        EXPECT_EQ(request.error(), "Request aborted");
        EXPECT_EQ(request.progress(), 1);
    }
}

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
    setenv("SSL_CERT_FILE", secure.certificate().c_str(), true);

    for (int attempt = 0; attempt < 2; ++attempt) {
        WebRequest request(secure.Url());
        request.SetCertificateHandler(refuser);
        EXPECT_NE(Outcome(std::move(request)), "reached");
    }
    EXPECT_EQ(refuser->seen, runtime::files::Read(secure.certificate()));
    EXPECT_EQ(Outcome(WebRequest(secure.Url())), "reached");
}
