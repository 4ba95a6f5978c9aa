/*
 * Tests downloads and uploads through `WebRequestMgr`, driven from Lua, and through
 * `WebRequestAsync`, awaited in C++, against a local server whose path picks the kind of answer:
 * whole, failed, cut short, stalled or endless. `Call` runs frames until the Lua callback has
 * filled `got`; `Finish` also calls `GameLoop::onUpdate` itself until the task is done. Files go
 * to the test's own `data` folder, where leftovers of a broken download would show.
 */
#include "core/calls/game_loop.h"
#include "net/web/web_request_async.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/texture.h"
#include "runtime/io/files.h"
#include "runtime/io/web_request.h"
#include "runtime/scene/scenes.h"
#include "support/fixtures.h"
#include "support/http_server.h"
#include "support/process.h"

using QX::Framework::GameLoop;
using QX::Framework::WebRequestAsync;
using Reply = HttpServer::Reply;

namespace {

class Downloads : public RuntimeTest {
protected:
    Downloads() { Lua("url, file = ...", {server.Url(), data / "file"}); }

    /// Makes a call on the download component, in which `done` stands for the callback. Gives what the
    /// expression makes of the callback's `result`.
    std::string Call(const std::string& call, const std::string& expression = "result") {
        // Packing keeps the count in `got.n`, so a nil result survives and `got ~= nil` still
        // tells that the callback ran. The assertion holds every call to answering later, not
        // inside itself.
        Lua("got = nil local function done(result) got = table.pack(" + expression + ") end " +
            "QX.WebRequestMgr.Instance:" + call + " assert(not got)");
        RunUntil([this] { return Lua("return got ~= nil") == "true"; });
        return Lua("return table.unpack(got, 1, got.n)");
    }

    std::string Finish(const runtime::Completion<std::string>& task) {
        RunUntil([&] {
            GameLoop::onUpdate();
            return task.IsDone();
        });
        return task.await_resume();
    }

    /// What "/asset" answers.
    std::string asset;
    const HttpServer server{[this](HttpServer::Request in) -> Reply {
        if (in.target == "/gone") return {"error page", 404};
        if (in.target == "/empty") return {};
        if (in.target == "/cut") return {"abcd", 200, {}, Reply::Cut};
        if (in.target == "/stall") return {"abcd", 200, {}, Reply::Stall};
        // In large chunks, so that the limit is reached long before the time-out of `GetTextData`, however slow the
        // machine.
        if (in.target == "/endless") return {std::string(64 << 10, 'x'), 200, {}, Reply::Endless};
        if (in.target == "/asset") return {asset};
        if (in.target == "/form") return {in.form["a"] + in.form["b"]};
        if (in.target == "/put") {
            return {"", in.method == "PUT" && in.body == "bytes" && !in.headers.contains("content-type") ? 200 : 400};
        }
        return {in.target};
    }};
};

}  // namespace

TEST_F(Downloads, TextAndBytesAreEmptyAndLoggedUnlessAWholeBodyArrives) {
    // The limit is 1048576 bytes, so 16 chunks of 65536 fill it and the next one breaks it.
    runtime::WebRequest::replyLimit = 1 << 20;
    for (const std::string method : {"GetText", "GetTextData"}) {
        ClearLog();
        EXPECT_EQ(Call(method + "(url .. '/text', done)"), "/text");
        EXPECT_EQ(Errors(), "");
        // `/empty` answers with status 200, yet an empty text counts as an error here.
        for (const std::string path : {"/gone", "/cut", "/empty", "/endless"}) {
            EXPECT_EQ(Call(method + "(url .. '" + path + "', done)"), "") << method << path;
            EXPECT_THAT(Errors(), HasSubstr("QX.Framework.WebRequestMgrGetTextAsyn()/ Get Text is error! url:" +
                                            server.Url(path)));
        }
    }
    // `ClearLog` starts each round, so the count covers just `GetTextData` and is 1, not 2.
    EXPECT_EQ(CountLogged("404 Not Found"), 1);
    EXPECT_EQ(CountLogged("longer than 1048576 bytes from " + server.Url("/endless")), 1);
    EXPECT_EQ(Call("Get(url .. '/gone', done)", "result.responseCode, result.text"), "404 error page");
}

TEST_F(Downloads, OnlyAWholeDownloadReplacesTheFile) {
    data.Write("file", "old");
    for (const std::string path : {"/gone", "/cut"}) {
        EXPECT_EQ(Call("DownloadFile(url .. '" + path + "', file, done)", "result.succeeded"), "false");
        EXPECT_EQ(data.Read("file"), "old");
    }
    // `file` is a regular file, so nothing can be created below it, and the failure is one of
    // storing, not of the request.
    EXPECT_EQ(Call("DownloadFile(url .. '/new', file .. '/below', done)", "result.result"),
              Lua("return Runtime.WebRequest.Result.DataProcessingError"));

    EXPECT_EQ(Call("DownloadFile(url .. '/new', file, done)", "result.succeeded"), "true");
    EXPECT_EQ(data.Read("file"), "/new");
    // An empty body is a whole download here and does replace the file, unlike in `GetText`, where
    // it is an error.
    Call("DownloadFile(url .. '/empty', file, done)", "nil");
    EXPECT_EQ(data.Read("file"), "");
    EXPECT_THAT(runtime::files::List(data.path()), ElementsAre(data / "file"));
}

TEST_F(Downloads, UploadsReachTheirAddress) {
    EXPECT_EQ(
        Call("Post(url .. '/form', {Runtime.FormSection('a', '1'), Runtime.FormSection('b', '2', 'b.png')}, done)",
             "result.text"),
        "12");
    EXPECT_EQ(Call("UploadByPut(url .. '/put', 'bytes', done)"), "true");
    EXPECT_EQ(Call("UploadByPut(url .. '/gone', 'bytes', done)"), "false");
}

TEST_F(Downloads, AssetsAreDecodedOrComeBackAsNil) {
    asset = qxpack::Zip({{"note.txt", "hello"}});
    EXPECT_EQ(Call("GetAssetBundle(url .. '/asset', done)", "result:Load('note').text"), "hello");
    EXPECT_EQ(Call("GetAssetBundle(url .. '/text', done)", "result == nil"), "true");
    EXPECT_EQ(CountLogged("Get AssetBundle is error! url:" + server.Url("/text")), 1);

    asset = runtime::Texture(3, 2).EncodeToPng();
    EXPECT_EQ(Call("GetTexture(url .. '/asset', done)", "result.width, result.height"), "3 2");
    EXPECT_EQ(Call("GetTexture(url .. '/text', done)", "result == nil"), "true");
    EXPECT_EQ(Call("GetTexture(url .. '/gone', done)", "result == nil"), "true");
    EXPECT_EQ(CountLogged("Get Texture is error! url:"), 2);
}

TEST_F(Downloads, ASoundThatIsNotOfItsTypeIsLoggedAndReachesNoCallback) {
    asset = runtime::files::Read(Built("sample/package/resources/Sounds/Click.ogg"));
    EXPECT_EQ(Call("GetAudioClip(url .. '/asset', done, Runtime.AudioType.OggVorbis)", "result.length > 0"), "true");

    // `Call` would wait for a callback that does not come, so the log is watched instead.
    Lua("QX.WebRequestMgr.Instance:GetAudioClip(url .. '/asset', function() called = true end, Runtime.AudioType.Wav)");
    RunUntil([this] { return CountLogged("Get AudioClip is error! url:") == 1; });
    EXPECT_EQ(Lua("return called == nil"), "true");
}

TEST_F(Downloads, ASceneLoadDropsTheRequestsInFlight) {
    package.Write("scenes/Next.json", R"({"objects": []})");
    Lua("first = QX.WebRequestMgr.Instance first:DownloadFile(url .. '/stall', file, function() called = true end)");
    // The stalled answer leaves a file in the folder, which shows that the download is under way
    // before the scene changes.
    RunUntil([this] { return !runtime::files::List(data.path()).empty(); });

    runtime::Scenes::Load("Next");
    RunUntil([this] { return runtime::files::List(data.path()).empty(); });
    // `Instance` is asked for again here and serves the new request; `called` is still nil, so the
    // dropped one told nobody.
    EXPECT_EQ(Call("GetText(url .. '/again', done)", "result, called == nil"), "/again true");
}

TEST_F(Downloads, AnAwaitedDownloadGivesNothingOrTheError) {
    WebRequestAsync found, missing, slow;
    slow.timeout = 1;
    // Started first, so its time-out runs while the other two downloads finish.
    const auto slowTask = slow.DownloadAsync(server.Url("/stall"));

    EXPECT_EQ(Finish(found.DownloadAsync(server.Url("/a b"))), "");
    // The space in the address is sent as `%20`, which the server echoes.
    EXPECT_EQ(found.Request->text(), "/a%20b");
    EXPECT_EQ(Finish(missing.DownloadAsync(server.Url("/gone"))), "request error: 404 Not Found");
    EXPECT_EQ(missing.Request->text(), "error page");
    EXPECT_EQ(Finish(slowTask), "request error: Request timeout");
}

TEST_F(Downloads, AnAwaitedDownloadShowsProgressCanBeCancelledAndUnhooksItself) {
    WebRequestAsync download;
    const auto task = download.DownloadAsync(server.Url("/stall"));
    // The client has 2 of the 4 bytes of `abcd`, hence a progress of 0.5.
    RunUntil([&] { return download.ByteDownloaded() == 2; });
    EXPECT_EQ(download.Progress(), 0.5);
    download.isCancel = true;
    EXPECT_EQ(Finish(task), "request error: ");

    download.Dispose();
    // The temporary is destroyed at the end of this statement, right after its download was
    // started. A handler left in `onUpdate` would then call a dead object.
    WebRequestAsync().DownloadAsync(server.Url("/text"));
    EXPECT_TRUE(GameLoop::onUpdate.empty());
    EXPECT_EQ(download.ByteDownloaded(), 0);
}

TEST_F(Downloads, AnAwaitedDownloadNeedsATrustedCertificateForItsHost) {
    const HttpServer secure([](const auto&) { return Reply{"secure"}; }, true);
    const auto errorOf = [this](const std::string& url) {
        WebRequestAsync download;
        return Finish(download.DownloadAsync(url));
    };
    EXPECT_THAT(errorOf(secure.Url()), HasSubstr("certificate"));

    // Makes the server's own certificate trusted, so it has to follow the refusal above.
    setenv("SSL_CERT_FILE", secure.certificate().c_str(), true);
    EXPECT_EQ(errorOf(secure.Url()), "");
    // The same server under another name: the certificate is trusted but does not cover
    // `localhost`.
    EXPECT_THAT(errorOf(runtime::ReplaceAll(secure.Url(), "127.0.0.1", "localhost")), HasSubstr("certificate"));
}

TEST_F(Downloads, ABundleEntryThatListsMoreThanTheLimitIsRefusedUnread) {
    // 64 MiB of one letter pack into a small archive, so the download passes and just the entry's
    // listed size is over the limit.
    data.Write("in/Art/big.txt", std::string(64 << 20, 'x'));
    // Zipping from inside `in` gives the entry the name `Art/big.txt`, without the outer folder.
    RunProgram({"env", "-C", data / "in", "zip", "-qr", "../big.zip", "."});
    asset = data.Read("big.zip");
    runtime::AssetBundle::entryLimit = 1 << 20;
    EXPECT_THAT(Call("GetAssetBundle(url .. '/asset', done)", "result, result.assetNames[1]"),
                HasSubstr(" Art/big.txt"));
    // `got[1]` below is still the bundle from `Call`. Unpacking the entry would add 64 MiB, four
    // times what is allowed here.
    const size_t before = runtime::Application::memoryInUse();
    EXPECT_EQ(Lua("return got[1]:Load('big', Runtime.TextAsset)"), "nil");
    EXPECT_LT(runtime::Application::memoryInUse(), before + (16 << 20));
    EXPECT_THAT(Errors(),
                HasSubstr("asset: Art/big.txt: the entry lists 67108864 bytes, more than bundles.entryLimit"));
}
