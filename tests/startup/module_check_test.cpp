/*
 * Runs ModuleCheck for the module MJ against a small HTTP server that hands out the folder "web",
 * and looks at what lands in the data folder. UpdateModule works from the manifest that CheckGame
 * fetched before it; DownLoadModule fetches its own or takes one set in webXml. Answers and
 * progress arrive as the loop runs, so the tests run frames until a callback or StopDownLoad shows
 * the end.
 */
#include "startup/update/module_check.h"

#include <fmt/core.h>

#include "core/config/game_path.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "support/fixtures.h"
#include "support/http_server.h"
#include "support/releases.h"

using namespace QX::Framework;

namespace {

class ModuleCheckTest : public RuntimeTest {
protected:
    ModuleCheckTest() {
        // With these two settings the addresses asked for match the paths under 635/r/MJ where
        // Offer publishes.
        GamePath::m_szUrlCheck = server.Url("/");
        GamePath::m_szOnLinefolder = "r";
        check.InitData("MJ");
    }

    /// Files "1.txt" and so on, which hold the content.
    static std::string Publish(const TempFolder& root, const std::string& folder, int rescode, int files,
                               const std::string& content) {
        std::string items;
        for (int number = 1; number <= files; ++number) {
            root.Write(fmt::format("{}/{}.txt", folder, number), content);
            items += ItemText(fmt::format("/{}.txt", number), content);
        }
        const std::string text = ManifestText(fmt::format("rescode='{}'", rescode), items);
        root.Write(folder + "/android.xml", text);
        return text;
    }
    std::string Offer(int rescode, int files) { return Publish(web, "635/r/MJ", rescode, files, "new"); }
    std::string Install(int rescode, int files) { return Publish(data, "635/MJ", rescode, files, "old"); }

    // Gives 1 when an update is needed and 0 when not; the empty optional means that no answer has
    // come yet. The callback writes to a local, so this must not return before it was called.
    int Check() {
        std::optional<int> answer;
        check.CheckGame([&](int needsUpdate) { answer = needsUpdate; });
        RunUntil([&] { return answer.has_value(); });
        return *answer;
    }
    // Waits for a last report of exactly 1. The downloads that stop early here report nothing, so
    // their tests wait for something else, such as StopDownLoad.
    void AwaitEnd() {
        RunUntil([&] { return !reports.empty() && reports.back() == 1; });
    }

    // This folder and the counter are declared before the server, whose handler uses both, so that
    // they outlive it.
    const TempFolder web;
    std::atomic<int> requests = 0;
    const HttpServer server{[this](const HttpServer::Request& request) -> HttpServer::Reply {
        ++requests;
        // Takes off the leading slash and any query. Without a query find gives npos, and the huge
        // length makes substr run to the end.
        const std::string path = request.target.substr(1, request.target.find('?') - 1);
        if (!web.Has(path)) return {"", 404};
        return {web.Read(path)};
    }};
    ModuleCheck& check = Add<ModuleCheck>();
    std::vector<float> reports;
    const ModuleCheck::Progress report = [this](float done) { reports.push_back(done); };
};

TEST_F(ModuleCheckTest, UpdatesChangedFilesAndInstallsTheManifestThatTheyWereCheckedAgainst) {
    Install(8, 1);
    EXPECT_EQ(Check(), 0) << "there is no web manifest";
    Offer(7, 2);
    EXPECT_EQ(Check(), 0) << "it is older";
    const std::string checked = Offer(8, 2);
    EXPECT_EQ(Check(), 1);

    // A newer release appears between check and update. What gets installed must still be 8, the
    // manifest the files were compared with. Two files to fetch give the reports 0.5 and 1.
    Offer(9, 3);
    check.UpdateModule(report);
    AwaitEnd();
    EXPECT_THAT(reports, ElementsAre(0.5f, 1));
    EXPECT_EQ(data.Read("635/MJ/1.txt"), "new");
    EXPECT_EQ(data.Read("635/MJ/android.xml"), checked);
}

TEST_F(ModuleCheckTest, AScriptDownloadsWhatIsMissingOrDamagedAndHearsOfTheEndEvenWithNothingToFetch) {
    const std::string text = Offer(1, 20);
    data.Write("635/MJ/1.txt", "new");
    data.Write("635/MJ/2.txt", "damaged");
    Lua(R"(check = Runtime.SceneObject("Updater"):AddComponent(QX.ModuleCheck)
           check:InitData("MJ")
           function Download() calls, done = 0, 0; check:DownLoadModule(function(f) calls, done = calls + 1, f end) end)");
    // The first round fetches 19 of the 20 files and the manifest, which makes 20 requests. The
    // second finds the files in place and asks for the manifest alone, the 21st request, yet still
    // reports once, with 1.
    for (const auto& [calls, total] : {std::pair("19", 20), {"1", 21}}) {
        runtime::files::Remove(data / "635/MJ/android.xml");
        Lua("Download()");
        RunUntil([&] { return Lua("return done == 1") == "true"; });
        EXPECT_EQ(Lua("return calls"), calls);
        EXPECT_EQ(requests, total);
        EXPECT_EQ(data.Read("635/MJ/2.txt"), "new");
        EXPECT_EQ(data.Read("635/MJ/android.xml"), text);
    }
}

TEST_F(ModuleCheckTest, APatchCanMoveWhereTheFilesOfAModuleGo) {
    const std::string text = Offer(1, 2);
    // Files and manifest alike must ask InstalledPath for their place, and the calls made from C++
    // must reach the patched version.
    Lua("local folder = ...; Shell.Override('QX.Framework.ModuleCheck', 'InstalledPath', "
        "function(self, name) return folder .. '/' .. name end)",
        {data / "moved"});
    check.DownLoadModule(report);
    AwaitEnd();
    EXPECT_EQ(data.Read("moved/1.txt"), "new");
    EXPECT_EQ(data.Read("moved/android.xml"), text);
    EXPECT_FALSE(data.Has("635/MJ/1.txt"));
}

TEST_F(ModuleCheckTest, StoppingLetsTheFifteenInFlightFinishAndStartsNoMore) {
    // Given directly, the manifest costs no request, so the 15 counted below are files alone.
    check.webXml = Offer(1, 20);
    Lua("finished = 0; Shell.Override('Debugger', 'Log', function(line) if line:find('progross') then finished = "
        "finished + 1 end end)");
    check.DownLoadModule(report);
    check.StopAll();
    RunUntil([&] { return Lua("return finished") == "16"; });
    EXPECT_EQ(requests, 15);
    EXPECT_EQ(runtime::files::List(data / "635/MJ").size(), 15u);
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(ModuleCheckTest, AFileThatNeverHasItsDigestIsTriedFourTimesAndNeverWritten) {
    const std::string installed = Install(1, 1);
    Offer(2, 1);
    web.Write("635/r/MJ/1.txt", "forged");
    ASSERT_EQ(Check(), 1);
    check.UpdateModule(report);
    RunUntil([&] { return check.StopDownLoad; });
    EXPECT_EQ(requests, 1 + 4);
    EXPECT_EQ(data.Read("635/MJ/1.txt"), "old");
    EXPECT_EQ(data.Read("635/MJ/android.xml"), installed);
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(ModuleCheckTest, ADownloadThatCannotFitFetchesNothingAndStops) {
    Install(1, 1);
    const std::string huge = runtime::ReplaceAll(Offer(2, 1), R"(size="3")", R"(size="1000000000000000")");
    web.Write("635/r/MJ/android.xml", huge);
    ASSERT_EQ(Check(), 1);
    const int asked = requests;
    // No frame is run before the next line, so the size must be weighed before the download
    // starts.
    check.UpdateModule(report);
    EXPECT_TRUE(check.StopDownLoad);
    EXPECT_EQ(data.Read("635/MJ/1.txt"), "old");

    check.webXml = huge;
    check.DownLoadModule(report);
    RunFrames(5);
    EXPECT_TRUE(check.StopDownLoad);
    EXPECT_EQ(requests, asked);
    EXPECT_EQ(CountLogged("needs 1000000000000000 bytes"), 2);
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(ModuleCheckTest, NamesCannotLeadOutOfTheModulesFolder) {
    data.Write("635/Hall/a.txt", "the hall's");
    // From 635/MJ this name reaches the file written above, in the folder of another module.
    check.webXml = ManifestText("", "<Item id='1' size='1' filename='../Hall/a.txt' filemd5='X'/>");
    EXPECT_THAT(ErrorOf([&] { check.DownLoadModule(report); }), HasSubstr("would lead out"));
    EXPECT_NE(ErrorOf([&] { check.CheckLocalCoachFile("../Hall/a.txt", "X"); }), "");
    EXPECT_NE(ErrorOf([&] { check.InitData(".."); }), "");
    EXPECT_EQ(data.Read("635/Hall/a.txt"), "the hall's");
}

}  // namespace
