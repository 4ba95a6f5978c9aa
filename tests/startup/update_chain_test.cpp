/*
 * Runs the startup chain end to end: the packaged release is unpacked into the data folder, the
 * web service and the update server are asked for a newer one, its files are staged under
 * TempPath, installed under 635, and then the scripts start. The fixture holds two releases that
 * differ in what file1.txt says, so the string the scripts read back tells which release each
 * module is on. Tests shape the package, the offered release and the faults first, then call
 * Serve, then start the host in this process or launch the real program on the same folders. Log
 * counts, the server's output and the folder contents then show how the result came about.
 */
#include <cmath>
#include <csignal>
#include <thread>

#include <fmt/core.h>
#include <sys/resource.h>
#include <unistd.h>

#include "core/config/constant.h"
#include "runtime/base/console.h"
#include "runtime/base/scoped.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/io/web_request.h"
#include "runtime/scene/scenes.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text.h"
#include "startup/lua_main.h"
#include "startup/update/installer.h"
#include "startup/update/prompts.h"
#include "support/fixtures.h"
#include "support/full_disk.h"
#include "support/http_server.h"
#include "support/process.h"
#include "support/releases.h"
#include "support/rename_fault.h"
#include "support/stand_in_server.h"
#include "support/user.h"

using namespace runtime;

namespace {

/// Notes which releases the two modules' files are of when the scripts start, and prints that in a real process.
const qxpack::Files witness{{"Hall/ScriptLua/LuaMain.lua", R"(
    local function Read(module)
        local file <close> = io.open(Shell.QX.Framework.GamePath.GetPersistentAssetPath(module, true) .. "file1.txt")
        return file and file:read("a") or "nothing"
    end
    function InitGame()
        seen = Read("Hall") .. ", " .. Read("Tovrel")
        print(seen)
    end)"}};

// The hall comes first and the main module second, as InitGame joins them. A mixed value such as
// "release 2, release 1" therefore means that only the hall was updated.
const std::string allOld = "release 1, release 1", allNew = "release 2, release 2";

/// Release 1 is packaged, and release 2, a forced update, is ready to be served.
class UpdateChain : public ShellTest {
protected:
    // The package gets the real program's settings and a start scene whose one object carries
    // LuaMain, so that loading the scene is enough to set the chain going.
    UpdateChain() {
        packaged.WritePackage(package.path());
        package.Write("settings.json", files::Read(Built("sample/package/settings.json")));
        package.Write("scenes/Start.json", R"({"objects": [{"name": "Main", "components": [{"class": "LuaMain"}]}]})");
    }

    // Writes the offered release only if the web folder is still empty. A test can thus call
    // offered.WriteTo itself, spoil a manifest and then call Serve without losing the edit.
    // Changes made to offered after this call do not reach the server.
    void Serve(std::vector<std::string> options = {}) {
        if (files::List(web.path()).empty()) offered.WriteTo(web.path());
        options.insert(options.end(), {"--release", web.path()});
        server.emplace(options).Use();
    }

    // Reads the log rather than the Lua state, so it stays true once the line has been logged,
    // whatever happens to the scripts later.
    bool Started() const { return CountLogged("BeginExecuteLua - 开始执行Lua") > 0; }
    /// Runs until the scripts start, and gives what they saw.
    std::string Seen() {
        RunUntil([&] { return Started(); });
        // The global is set by InitGame in the witness script, which reads the files at that
        // moment. Files installed afterwards do not change the answer.
        return InModule("return seen");
    }
    std::string Start() {
        CreateHost();
        return Seen();
    }

    static bool Shows(const std::string& path) { return SceneObject::Find(path); }
    static std::string TextOf(const std::string& path) {
        return Ref(SceneObject::Find(path))->GetComponent<Text>()->text();
    }
    // Waits for PanelTips, the message box. It is a different object from PanelTip, which shows
    // the progress, and from PanleUpdate, which asks about the download; the spellings must be
    // kept, since objects are found by path.
    std::string AwaitPrompt() {
        RunUntil([&] { return Shows("PanelTips"); });
        return TextOf("PanelTips/txtContentValue");
    }
    // Counts over the whole log, so it returns at once if the line was already there before the
    // call.
    void AwaitLine(const std::string& part) {
        RunUntil([&] { return CountLogged(part) > 0; });
    }

    /// The real program, on the same folders.
    std::vector<std::string> Program(std::vector<std::string> options) const {
        // The fixed arguments go in front, which leaves the caller's options at the end of the
        // command line.
        options.insert(options.begin(),
                       {Built("qxshell"), "--package", package.path(), "--data", data.path(), "--headless"});
        return options;
    }

    TestRelease packaged{.more = witness};
    // Forced unless a test lowers forcedUpTo: with 1 the installed release 1 is covered, with 0 it
    // is not.
    TestRelease offered{.rescode = 2, .more = witness};
    const TempFolder web;
    // Declared after the web folder, so it is destroyed first and does not outlive the files it
    // serves. It stays empty in tests that do not call Serve.
    std::optional<StandInServer> server;
    User user{*this};
};

// Unpacking.

TEST_F(UpdateChain, EveryPlatformUnpacksAndUpdatesFromAFolderOrAZip) {
    Serve();
    const TempFolder folder;
    // Zipping from inside the package folder makes the entry names relative to it, so the archive
    // has the same layout as the folder.
    RunProgram({"env", "-C", package.path(), "zip", "-qr", folder / "package.zip", "."});
    // Holds the ten runs, five platforms by two sources. They are started before the first is
    // waited for, so they work side by side, each on a data folder named after its platform and
    // source.
    std::vector<std::pair<std::string, std::unique_ptr<Process>>> runs;
    for (const char* platform : {"linux", "windows", "android", "ios", "webgl"}) {
        for (const std::string& source : {package.path(), folder / "package.zip"}) {
            const std::string target = folder / (platform + files::NameOf(source));
            runs.emplace_back(target, std::make_unique<Process>(std::vector<std::string>{
                                          Built("qxshell"), "--package", source, "--data", target, "--headless",
                                          "--platform", platform, "--settings", server->overlay()}));
        }
    }
    for (const auto& [target, run] : runs) {
        EXPECT_TRUE(run->WaitFor(allNew)) << target << run->err();
        EXPECT_TRUE(offered.IsInstalledIn(target)) << target;
    }
    // A file that is the same in both releases must come from the package and not be downloaded
    // again.
    EXPECT_THAT(server->out(), Not(HasSubstr("same.txt")));
}

// The data folder holds the same file contents under a manifest with another timestamp. Comparing
// files alone would find nothing to do and leave the old manifest in place.
TEST_F(UpdateChain, ANewerPackagedManifestIsInstalledEvenWhenNoFileDiffers) {
    TestRelease{.timestamp = 999, .more = witness}.WriteTo(data / "635");
    Start();
    EXPECT_TRUE(packaged.IsInstalledIn(data.path()));
}

// The data folder starts at release 0 and one of the hall's packaged files is gone. The hall then
// has some new files and lacks another, so its old manifest has to go and the packaged one must
// not be written. A manifest there would vouch for files that are not what it lists.
TEST_F(UpdateChain, AModuleUnpackedInPartGetsNoManifestAndTheOthersGoOn) {
    TestRelease{.rescode = 0}.WriteTo(data / "635");
    files::Remove(package / "assets/635/android/Hall/file2.txt");
    EXPECT_EQ(Start(), allOld);
    EXPECT_EQ(CountLogged("/635/Hall/file2.txt解压资源失败"), 1);
    EXPECT_FALSE(data.Has("635/Hall/file2.txt"));
    EXPECT_FALSE(data.Has("635/Hall/android.xml")) << "neither manifest describes the folder";
    EXPECT_EQ(data.Read("635/Tovrel/android.xml"), package.Read("assets/635/android/Tovrel/android.xml"));
}

TEST_F(UpdateChain, AnOldManifestDoesNotStayOverNewFilesWhenThePackagedOneCannotBeWritten) {
    TestRelease{.rescode = 0}.WriteTo(data / "635");
    // Only a manifest is too large to write.
    const std::string manifest = "assets/635/android/Hall/android.xml";
    package.Write(manifest, package.Read(manifest) + std::string(1 << 20, ' '));
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, which is the failure this test needs. The
    // padding of 1 MiB pushes the hall's manifest over the limit, while the small files stay under
    // it.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1 << 20, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(Start(), allOld);
    EXPECT_FALSE(data.Has("635/Hall/android.xml"));
    EXPECT_TRUE(data.Has("635/Tovrel/android.xml"));
}

// The first number in a partial file's name is a process id. The dead name uses the largest 32-bit
// value, which no Linux process has, and the living one uses the parent's id, so it stands for
// another run that may still be writing. Only the former may be cleared away.
TEST_F(UpdateChain, UnpackingClearsAwayTheHalfWrittenFileOfAKilledRun) {
    const std::string dead = "635/Hall/.partial-2147483647-0";
    const std::string living = fmt::format("635/Hall/.partial-{}-0", ::getppid());
    for (const std::string& name : {dead, living}) data.Write(name, "half");
    Start();
    EXPECT_FALSE(data.Has(dead));
    EXPECT_TRUE(data.Has(living));
}

TEST_F(UpdateChain, APackagedManifestThatLeadsOutIsRefusedWhole) {
    package.Write("assets/635/android/escaped.txt", "x");
    package.Write(
        "assets/635/android/Hall/android.xml",
        ManifestText("modulename='Hall'", ItemText("/file1.txt", "release 1") + ItemText("/../escaped.txt", "x")));
    // The harmless /file1.txt in the same manifest is not unpacked either, hence "nothing" for the
    // hall, while the main module is unaffected.
    EXPECT_EQ(Start(), "nothing, release 1");
    EXPECT_FALSE(data.Has("635/escaped.txt"));
    EXPECT_THAT(Errors(), HasSubstr("would lead out"));
}

TEST_F(UpdateChain, APackagedManifestIsComparedInTheFolderOfItsListedModuleWhateverItsHeaderSays) {
    // The main module's installed files have the same contents as the hall's packaged ones.
    packaged.WriteTo(data / "635");
    // With the hall's folder gone its files must be unpacked. If the comparison followed the
    // header, which now says Tovrel, it would find equal contents in that folder, take the hall as
    // complete and unpack nothing.
    files::Remove(data / "635/Hall");
    const std::string manifest = "assets/635/android/Hall/android.xml";
    package.Write(manifest, ReplaceAll(package.Read(manifest), R"(modulename="Hall")", R"(modulename="Tovrel")"));
    EXPECT_EQ(Start(), allOld);
    EXPECT_EQ(data.Read("635/Hall/android.xml"), package.Read(manifest));
}

// The element is not closed, so the list cannot be parsed. The scripts still start, but no module
// has been unpacked and both reads find nothing.
TEST_F(UpdateChain, AnUnreadableUnpackListCountsAsEmpty) {
    package.Write("assets/635/android/unpack.xml", "<Source>");
    EXPECT_EQ(Start(), "nothing, nothing");
    EXPECT_THAT(Errors(), HasSubstr("加载Unpack.xml失败"));
}

// The nameless entry comes after the named one, so taking it over would replace "Tovrel" with an
// empty name and leave no main module to start.
TEST_F(UpdateChain, AMainModuleWithoutANameIsSkippedAndTheOneNamedBeforeStarts) {
    const std::string list = "assets/635/android/unpack.xml";
    package.Write(list, ReplaceAll(package.Read(list), R"(<Module id="Tovrel" ismainGame="True" />)",
                                   R"(<Module id="Tovrel" ismainGame="True" /><Module id="" ismainGame="True" />)"));
    EXPECT_EQ(Start(), allOld);
    EXPECT_EQ(Constant::MainGameName, "Tovrel");
}

// The decision.

struct Row {
    Network network;
    bool forced, automatic;
    /// The button that the question offers; "" for no question.
    std::string button;
};

// Runs one test body for each row of network, force and size. The expectations are derived from
// the row, so a new row needs no new code.
class Decision : public UpdateChain, public testing::WithParamInterface<Row> {};

TEST_P(Decision, AsksOnlyForALargeDownloadOnACarrierAndInstallsAtOnceOnlyWhenForced) {
    const Row& row = GetParam();
    // The installed release is 1, so 1 forces the update on it and 0 leaves it optional. In the
    // same way an autoSize of 1 is enough for this tiny download to go ahead without a question,
    // and 0 is not.
    offered.forcedUpTo = row.forced ? 1 : 0;
    offered.autoSize = row.automatic ? 1 : 0;
    Serve();
    Application::SetNetwork(row.network);
    CreateHost();
    if (!row.button.empty()) {
        RunUntil([&] { return Shows("PanleUpdate"); });
        // A forced update offers no way to decline, only btnOk; an optional one has btnQuit and no
        // btnOk.
        EXPECT_EQ(Shows("PanleUpdate/btnQuit"), !row.forced);
        EXPECT_EQ(Shows("PanleUpdate/btnOk"), row.forced);
        // Nothing may be downloaded on a carrier's network until the player has answered.
        EXPECT_EQ(CountLogged("开始更新文件"), 0);
        user.Click("PanleUpdate/" + row.button);
    }
    EXPECT_EQ(Seen(), row.forced ? allNew : allOld);
    // An optional update goes on downloading while the old scripts run, so the folders can only be
    // judged after the line that reports the staged files.
    AwaitLine("缓存目录复制出来，启动游戏6");
    EXPECT_TRUE((row.forced ? offered : packaged).IsInstalledIn(data.path()));
    // Staged files stay in TempPath when the update is optional, to be installed at a later start.
    // A forced update has moved them into place by now.
    EXPECT_EQ(data.Has("TempPath/Hall"), !row.forced);
    EXPECT_FALSE(Shows("PanelTip") || Shows("PanleUpdate"));
    EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, Decision,
                         testing::Values(Row{Network::Carrier, false, true},
                                         Row{Network::Carrier, false, false, "btnUpdate"},
                                         Row{Network::Carrier, true, false, "btnOk"}, Row{Network::Carrier, true, true},
                                         Row{Network::Wifi, false, false}, Row{Network::Wifi, true, false}),
                         [](const auto& row) {
                             // Test names must be unique within the suite, so each property that
                             // tells two rows apart adds its part, as in "CarrierForcedSmall" or
                             // plain "Wifi".
                             return fmt::format("{}{}{}", row.param.network == Network::Wifi ? "Wifi" : "Carrier",
                                                row.param.forced ? "Forced" : "", row.param.automatic ? "Small" : "");
                         });

TEST_F(UpdateChain, OnWifiTheBackgroundDownloadBeginsBeforeThePanelHides) {
    offered.forcedUpTo = 0;
    Serve();
    Application::SetNetwork(Network::Wifi);
    // Each override replaces the method with one that only records its name, so no download really
    // runs. The order in which pairs visits the table does not matter, since the record is made
    // when the method is called.
    Lua(R"(order = {}
           for class, method in pairs({CheckFix = "DownAllFile", UIUpdate = "HideThisPanel"}) do
             Shell.Override(class, method, function() order[#order + 1] = method end)
           end)");
    CreateHost();
    RunUntil([&] { return Lua("return #order") == "2"; });
    EXPECT_EQ(Lua("return table.concat(order, ' ')"), "DownAllFile HideThisPanel");
    EXPECT_EQ(CountLogged("根据xml配置的尺寸"), 0) << "the size is weighed only on a carrier's network";
}

TEST_F(UpdateChain, TheQuestionGivesTheSizeAndDecliningStartsTheOldRelease) {
    offered.forcedUpTo = 0;
    // 3 << 19 is 1,572,864 bytes, or 1.5 MiB, which the question shows as 1.50M. The other files
    // are a few bytes each and vanish in the rounding.
    offered.more["Hall/files/big.txt"] = std::string(3 << 19, 'x');
    Serve();
    Application::SetNetwork(Network::Carrier);
    CreateHost();
    RunUntil([&] { return Shows("PanleUpdate"); });
    EXPECT_EQ(TextOf("PanleUpdate/txtContentValue"), "亲爱的玩家：\n发现了新版本，更新包大小为1.50M，是否立即更新？");
    user.Click("PanleUpdate/btnQuit");
    EXPECT_EQ(Seen(), allOld);
    EXPECT_FALSE(Shows("PanleUpdate") || data.Has("TempPath"));
}

TEST_F(UpdateChain, WithoutANetworkAnUpdateThatIsNotForcedIsSkipped) {
    offered.forcedUpTo = 0;
    Serve();
    Application::SetNetwork(Network::None);
    EXPECT_EQ(Start(), allOld);
    EXPECT_EQ(CountLogged("网络已断开"), 1);
    EXPECT_EQ(CountLogged("开始更新文件"), 0);
}

TEST_F(UpdateChain, WithoutANetworkAForcedUpdatePromptsUntilThereIsOne) {
    Serve();
    Application::SetNetwork(Network::None);
    CreateHost();
    // The first pass confirms while still offline, so the prompt has to come back; the second has
    // a network and lets the update go on. The network is set before the click because the click
    // is what makes the chain look again.
    for (const Network network : {Network::None, Network::Wifi}) {
        EXPECT_EQ(AwaitPrompt(), "当前网络已经断开，请重连网络后再尝试！");
        Application::SetNetwork(network);
        user.Click("PanelTips/btnYesOne");
    }
    EXPECT_EQ(Seen(), allNew);
}

// The web service and the manifests.

class FailedCheck : public UpdateChain, public testing::WithParamInterface<std::vector<std::string>> {};

// Covers a reply that is not JSON, one that is JSON but not an object, one with another code, an
// error from the service, and a manifest that is missing or cut short. In each case a forced
// update that cannot be learned of must not keep the player from the installed release.
TEST_P(FailedCheck, StartsTheInstalledRelease) {
    Serve(GetParam());
    EXPECT_EQ(Start(), allOld);
    EXPECT_TRUE(packaged.IsInstalledIn(data.path()));
    EXPECT_EQ(CountLogged("开始更新文件"), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedCheck,
                         testing::ValuesIn(std::vector<std::vector<std::string>>{
                             {"--reply", "gethotupdatefile=<html>"},
                             {"--reply", "gethotupdatefile=[10000]"},
                             {"--reply", R"(gethotupdatefile={"code": 10001, "data": "release"})"},
                             {"--fault", "gethotupdatefile=error"},
                             {"--fault", "android.xml=missing"},
                             {"--fault", "android.xml=cut"}}));

TEST_F(UpdateChain, AnUpdateServerWithAnUntrustedCertificateIsNeverAsked) {
    std::atomic<int> requests = 0;
    // The handler counts the requests that get through. The certificate is judged during the TLS
    // handshake, before a request is sent, so the count stays 0 although the log shows that both
    // modules' manifests were tried.
    const HttpServer impostor([&](const auto&) { return ++requests, HttpServer::Reply{}; }, true);
    Serve();
    Settings::Current().update.test = impostor.Url("/");
    EXPECT_EQ(Start(), allOld);
    EXPECT_EQ(CountLogged("GetWebXml = "), 2);
    EXPECT_EQ(requests, 0);
}

TEST_F(UpdateChain, AModuleWhoseManifestIsRefusedStaysWhollyAsItWas) {
    offered.WriteTo(web.path());
    const std::string manifest = web.Read("Tovrel/android.xml");
    // The added entry has nothing but an id, which makes the manifest unacceptable as a whole.
    web.Write("Tovrel/android.xml", ReplaceAll(manifest, "</Items>", "<Item id='x'/></Items>"));
    // This staged file is the right one for release 2, yet it must not be installed on its own:
    // without an accepted manifest the module would become a mix of two releases.
    data.Write("TempPath/Tovrel/file1.txt", "release 2");
    Serve();
    EXPECT_EQ(Start(), "release 2, release 1");
    EXPECT_EQ(data.Read("635/Tovrel/android.xml"), package.Read("assets/635/android/Tovrel/android.xml"));
    EXPECT_THAT(server->out(), Not(HasSubstr("Tovrel/file")));
}

TEST_F(UpdateChain, AManifestWithAFileAtTheFolderOfAnotherIsRefusedWhole) {
    offered.more["Tovrel/files/dir/y.txt"] = "below the folder";
    offered.WriteTo(web.path());
    const std::string file = "at the folder's place";
    web.Write("Tovrel/android.xml",
              ReplaceAll(web.Read("Tovrel/android.xml"), "</Items>", ItemText("/dir", file) + "</Items>"));
    // A folder cannot serve both, so these come from a server of their own.
    std::atomic<int> asked = 0;
    const HttpServer both([&](const HttpServer::Request& request) {
        // Keeps the part of the address below the release folder:
        // "/635/main_game_update_560_3d/release/Tovrel/file2.txt" becomes "Tovrel/file2.txt",
        // which is also the path in the web folder.
        const std::string path = Split(request.target, "/release/").back();
        if (path.starts_with("Tovrel/dir")) ++asked;
        return HttpServer::Reply{path == "Tovrel/dir" ? file : web.Read(path)};
    });
    Serve();
    Settings::Current().update.test = both.Url("/");
    EXPECT_EQ(Start(), "release 2, release 1");
    EXPECT_EQ(data.Read("635/Tovrel/android.xml"), package.Read("assets/635/android/Tovrel/android.xml"));
    // The conflict is visible in the manifest alone, so neither file may be asked for. Found out
    // later, it would leave a module that fails at each attempt to stage it.
    EXPECT_EQ(asked, 0);
    EXPECT_THAT(Errors(), HasSubstr("/dir is listed both as a file and as the folder of /dir/y.txt"));
}

const std::string unfitArt = "header, then art";

/// A change to the main module's web manifest that makes it one that could never be installed.
struct Unfit {
    std::string name, from, to;
};

// GoogleTest finds this by its name and argument types and prints the row's name in failures,
// instead of raw bytes or the very long path.
void PrintTo(const Unfit& row, std::ostream* out) { *out << row.name; }

class UnfitManifest : public UpdateChain, public testing::WithParamInterface<Unfit> {};

TEST_P(UnfitManifest, IsRefusedWholeAndTheRestOfTheForcedUpdateIsInstalled) {
    offered.WriteTo(web.path());
    const std::string manifest = web.Read("Tovrel/android.xml");
    web.Write("Tovrel/android.xml", ReplaceAll(manifest, GetParam().from, GetParam().to));
    // Whatever the entries name is there, so that only the client can fail.
    std::atomic<int> asked = 0;
    const HttpServer any([&](const HttpServer::Request& request) {
        const std::string path = Split(request.target, "/release/").back();
        // Counts requests for the main module's files other than the manifest itself. The expected
        // 0 shows that the manifest was refused before the download and not because a download
        // failed.
        if (path.starts_with("Tovrel/") && path != "Tovrel/android.xml") ++asked;
        return HttpServer::Reply{files::IsFile(web / path) ? web.Read(path) : unfitArt};
    });
    Serve();
    Settings::Current().update.test = any.Url("/");
    EXPECT_EQ(Start(), "release 2, release 1");
    EXPECT_EQ(data.Read("635/Tovrel/android.xml"), package.Read("assets/635/android/Tovrel/android.xml"));
    EXPECT_EQ(asked, 0);
    // The update is forced, but retrying could not mend such a manifest, so the player must not be
    // held at a prompt.
    EXPECT_FALSE(Shows("PanelTips"));
}

// Each step adds 201 characters, so the loop ends after 21 steps with 4,221, past Linux's path
// limit of 4,096. Each single name has 200 and is within the limit of 255, so only the length of
// the whole path is at fault.
const std::string deepPath = [] {
    std::string path;
    while (path.size() < 4096) path += "/" + std::string(200, 'd');
    return path;
}();

// Each row breaks one rule and is otherwise sound. Several put the clash into a second Items list,
// which a check done list by list would not notice. The long name has 256 letters and ".txt", 260
// characters in all, where a file system commonly allows 255.
INSTANTIATE_TEST_SUITE_P(
    Table, UnfitManifest,
    testing::Values(
        Unfit{"AFileAtTheFolderOfAnotherInASecondList", "</Items>",
              ItemText("/dir", unfitArt) + "</Items><Items>" + ItemText("/dir/y.txt", unfitArt) + "</Items>"},
        Unfit{"TwoContentsInTwoLists", "</Items>", "</Items><Items>" + ItemText("/file1.txt", unfitArt) + "</Items>"},
        Unfit{"TwoHeaders", "</Items>", "</Items><Result modulename='Tovrel' code='1' rescode='1' gameid='635'/>"},
        Unfit{"AFolder", "</Items>", ItemText("/dir/", unfitArt) + "</Items>"},
        Unfit{"ANameTooLong", "</Items>", ItemText("/" + std::string(256, 'n') + ".txt", unfitArt) + "</Items>"},
        Unfit{"APathTooLong", "</Items>", ItemText(deepPath, unfitArt) + "</Items>"},
        Unfit{"ALineBreak", "</Items>", ItemText("/a&#10;b.txt", unfitArt) + "</Items>"}),
    [](const auto& row) { return row.param.name; });

TEST_F(UpdateChain, NamesWithSignsOfAnAddressReachTheServerWhole) {
    // Unescaped, the "#" would end the path and the "?" would begin a query. The "%20" is
    // literally part of the name, so its percent sign needs escaping too, or the server would read
    // a space there.
    offered.more["Tovrel/files/a#b?c%20d e.txt"] = "release 2";
    Serve();
    EXPECT_EQ(Start(), allNew);
    EXPECT_TRUE(offered.IsInstalledIn(data.path()));
    EXPECT_EQ(data.Read("635/Tovrel/a#b?c%20d e.txt"), "release 2");
}

// Sets up both kinds of clash, in the installed folder and in the staging folder: a file where the
// new release needs the folder maps, and a folder where it needs a file, new.txt and file1.txt.
// Writing or moving over either would fail unless the obstacle is cleared first.
TEST_F(UpdateChain, WhatTheNewReleaseNoLongerListsMakesWayForWhatItDoes) {
    offered.more["Hall/files/maps/added.txt"] = "added";
    offered.more["Tovrel/files/new.txt"] = "new";
    for (const char* kept :
         {"635/Hall/maps", "635/Tovrel/new.txt/kept.txt", "TempPath/Hall/maps", "TempPath/Tovrel/file1.txt/left.txt"})
        data.Write(kept, "of an older release");
    Serve();
    EXPECT_EQ(Start(), allNew);
    EXPECT_TRUE(offered.IsInstalledIn(data.path()));
    // What was moved aside must be gone once the install is complete.
    EXPECT_FALSE(data.Has("Install/replaced"));
}

TEST_F(UpdateChain, LinksPlantedInTheDataFolderLeadNothingOutOfItAndTheReleaseIsInstalled) {
    offered.more["Hall/files/sub/x.ab"] = "12345678bundle";
    const TempFolder sub, staging, tovrel;
    staging.Write("Hall/precious.txt", "precious");
    // A link needs an existing parent folder; this call makes 635 as well, which the link at
    // 635/Tovrel relies on.
    files::CreateFolders(data / "635/Hall");
    for (const auto& [link, target] :
         {std::pair(data / "635/Hall/sub", &sub), {data / "TempPath", &staging}, {data / "635/Tovrel", &tovrel}})
        ASSERT_EQ(::symlink(target->path().c_str(), link.c_str()), 0);
    Serve();
    Process program(Program({"--settings", server->overlay()}));
    EXPECT_TRUE(program.WaitFor(allNew)) << program.err();
    EXPECT_TRUE(offered.IsInstalledIn(data.path()));
    // The link targets must be exactly as before: nothing unpacked, staged or installed into them,
    // and nothing already there deleted when the staging folder is cleaned up.
    EXPECT_THAT(files::ListTree(sub.path()), IsEmpty());
    EXPECT_THAT(files::ListTree(staging.path()), ElementsAre("Hall/precious.txt"));
    EXPECT_THAT(files::ListTree(tovrel.path()), IsEmpty());
}

// The files of release 2 are staged but no manifests, as the web manifests supply those. With
// nothing to fetch, even an optional update is installed before the scripts start, so they see the
// new release at once.
TEST_F(UpdateChain, StagedFilesAreInstalledWhenNothingIsLeftToDownload) {
    offered.forcedUpTo = 0;
    for (const auto& [path, bytes] : offered.Packed()) {
        if (!path.ends_with(".xml")) data.Write("TempPath/" + path, bytes);
    }
    Serve();
    EXPECT_EQ(Start(), allNew);
    EXPECT_TRUE(offered.IsInstalledIn(data.path()));
    EXPECT_EQ(CountLogged("开始更新文件"), 0);
}

// The files are already those of release 2 and only the hall's manifest is of release 1. Nothing
// needs downloading, but the manifest must still be brought up to date.
TEST_F(UpdateChain, AManifestThatLagsBehindItsFilesCatchesUp) {
    offered.WriteTo(data / "635");
    data.Write("635/Hall/android.xml", packaged.Packed().at("Hall/android.xml"));
    Serve();
    Start();
    EXPECT_TRUE(offered.IsInstalledIn(data.path()));
}

TEST_F(UpdateChain, AnUpToDateInstallDropsWhatIsStaged) {
    // Assigned before Serve, so the server offers exactly what is installed.
    offered = packaged;
    data.Write("TempPath/Hall/file1.txt", "of a withdrawn release");
    Serve();
    EXPECT_EQ(Start(), allOld);
    EXPECT_FALSE(data.Has("TempPath/Hall"));
}

// iOS.

TEST_F(UpdateChain, OnIosOneUnionAsksForTheReviewStateFirst) {
    SetPlatform(Platform::IOS);
    Constant::UNIONID = 173;
    Serve({"--reply", R"(check-game-status={"Result": 10000, "isCheck": "1"})"});
    // The review state is asked for first, but the answer does not stop the update.
    EXPECT_EQ(Start(), allNew);
    EXPECT_EQ(CountLogged("-----Appstore审核-----"), 1);
}

TEST_F(UpdateChain, OnIosDecliningANewerStoreBuildGoesOnToTheUpdate) {
    SetPlatform(Platform::IOS);
    // Result is a string here and a number in the test of the forced store build, so both forms
    // have to be accepted.
    Serve(
        {"--reply", R"(check-game-update={"Result": "10000", "IsforceUpdate": "0", "ContentDescription": "a+b%21%"})"});
    CreateHost();
    EXPECT_EQ(AwaitPrompt(), "游戏检测到新版本，是否更新？");
    // The description is decoded as a form value: "+" becomes a space and "%21" an exclamation
    // mark, while the last "%", with no digits after it, stays as it is.
    EXPECT_EQ(CountLogged("szCon = a b!% URL"), 1);
    user.Click("PanelTips/btnExit");
    EXPECT_EQ(Seen(), allNew);
}

TEST_F(UpdateChain, OnIosAForcedStoreBuildEndsTheRun) {
    SetPlatform(Platform::IOS);
    Serve({"--reply", R"(check-game-update={"Result": 10000, "IsforceUpdate": "1"})"});
    CreateHost();
    AwaitPrompt();
    EXPECT_FALSE(Shows("PanelTips/btnExit"));
    user.Click("PanelTips/btnYesOne");
    RunUntil(Application::isQuitting);
    // The run ends at the store prompt, before the chain asks for the hot update.
    EXPECT_EQ(CountLogged("RequestHotFolder"), 0);
}

// Downloading.

TEST_F(UpdateChain, FilesThatFailUpToThreeTimesStillArrive) {
    // Bounds how long a transfer may stand still; the stall fault below counts as a failure only
    // when this limit gives it up.
    WebRequest::stallLimit = 2;
    Serve({"--fault", "Hall/file1=cut:3", "--fault", "Hall/file2=corrupt:2", "--fault", "Hall/file3=stall:1", "--fault",
           "Tovrel/file1=missing:1"});
    EXPECT_EQ(Start(), allNew);
    EXPECT_TRUE(offered.IsInstalledIn(data.path()));
    // The faults add up to 3 + 2 + 1 + 1 = 7 failures.
    EXPECT_GE(CountLogged("下载资源失败"), 7);
    // Two modules with three changed files each: a file counts towards the progress once, when it
    // arrives, and not for its failed tries.
    EXPECT_EQ(CountLogged("----下载进度"), 6);
}

TEST_F(UpdateChain, AForcedUpdateThatRunsOutOfRetriesAsksAndThenFetchesOnlyTheRest) {
    offered.more["Hall/files/big.txt"] = std::string(1 << 20, 'x');
    offered.more["Tovrel/files/bigger.txt"] = std::string(3 << 20, 'x');
    // A file gets one try and three retries, so four faults use them up and bring the prompt; the
    // fifth try, after the confirmation, succeeds.
    Serve({"--fault", "bigger=corrupt:4"});
    CreateHost();
    EXPECT_EQ(AwaitPrompt(), Constant::c_sConnectWebError);
    EXPECT_TRUE(packaged.IsInstalledIn(data.path()));
    EXPECT_FALSE(Started() || data.Has("TempPath/Tovrel/bigger.txt"));
    // The 1 MiB file has arrived and the 3 MiB one has not, so 1.0M of 4.0M is done and the bar
    // stands at a quarter. The few bytes of the small files are within the tolerance.
    EXPECT_EQ(TextOf("PanelTip/txtLoading"), "下载 ( 1.0M / 4.0M )");
    EXPECT_NEAR(SceneObject::Find("PanelTip/imgLoading")->GetComponent<Image>()->fillAmount(), 0.25, 0.001);

    user.Click("PanelTips/btnYesOne");
    EXPECT_EQ(Seen(), allNew);
    // The second round has a single file to fetch. The line break keeps the count from also
    // matching a total that merely begins with 1, such as 10.
    EXPECT_EQ(CountLogged("更新总数1\n"), 1);
}

TEST_F(UpdateChain, AnUpdateThatIsNotForcedGivesUpOnAFailingWriteAndKeepsWhatIsStaged) {
    offered.forcedUpTo = 0;
    offered.more["Tovrel/files/big.txt"] = std::string(1 << 20, 'x');
    Serve();
    Application::SetNetwork(Network::Carrier);
    CreateHost();
    RunUntil([&] { return Shows("PanleUpdate"); });
    {
        // At 256 KiB the small files still fit and the 1 MiB file does not. The limit is lifted at
        // the end of the scope, which lasts until the scripts have started.
        const FullDisk tooFullForTheBigFile(1 << 18);
        user.Click("PanleUpdate/btnUpdate");
        EXPECT_EQ(Seen(), allOld);
    }
    EXPECT_EQ(CountLogged("big.txt下载资源失败"), 4);
    // What did arrive stays staged, so a later download need not fetch it again.
    EXPECT_EQ(data.Read("TempPath/Hall/file1.txt"), "release 2");
    EXPECT_FALSE(Shows("PanelTip") || Shows("PanelTips"));
}

TEST_F(UpdateChain, AForcedUpdateThatCannotFitFetchesNothingAndSaysTheDiskIsFullForAsLongAsItIs) {
    offered.more["Tovrel/files/huge.txt"] = "huge";
    offered.WriteTo(web.path());
    web.Write("Tovrel/android.xml",
              ReplaceAll(web.Read("Tovrel/android.xml"), R"(size="4")", R"(size="1000000000000000")"));
    Serve();
    CreateHost();
    // Confirming twice shows that the space is checked anew each time and that the prompt returns
    // while it is still lacking.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(AwaitPrompt(), prompts::diskFull);
        user.Click("PanelTips/btnYesOne");
    }
    // Matches only the leading 13 of the 16 digits, because the small files add to the total and
    // change the last ones.
    EXPECT_THAT(Errors(), HasSubstr("the download needs 1000000000000"));
    EXPECT_THAT(server->out(), Not(HasSubstr("file1.txt")));
    EXPECT_TRUE(packaged.IsInstalledIn(data.path()));
    EXPECT_FALSE(Started() || data.Has("TempPath"));
}

TEST_F(UpdateChain, AForcedUpdateWhoseWriteFailsForWantOfSpaceSaysTheDiskIsFullAndTriesAgainOnConfirm) {
    offered.more["Tovrel/files/big.txt"] = std::string(1 << 20, 'x');
    Serve();
    Application::SetNetwork(Network::Carrier);
    CreateHost();
    RunUntil([&] { return Shows("PanleUpdate"); });
    {
        const FullDisk tooFullForTheBigFile(1 << 18);
        user.Click("PanleUpdate/btnOk");
        // The prompt is awaited inside the scope, so the failure happens on the full disk. The
        // confirmation comes after it, when there is room again and the retry can succeed.
        EXPECT_EQ(AwaitPrompt(), prompts::diskFull);
    }
    EXPECT_THAT(Errors(), HasSubstr("the data folder is full"));
    EXPECT_TRUE(packaged.IsInstalledIn(data.path()));
    user.Click("PanelTips/btnYesOne");
    EXPECT_EQ(Seen(), allNew);
}

TEST_F(UpdateChain, AFileIsRefusedOnceWellPastItsListedSizeAndOneThatIsSomewhatLongerIsNot) {
    // Both files really are 2 MiB. Against their listed sizes the hall's runs 0.5 MiB over and is
    // accepted, and the main module's runs 1.5 MiB over and is refused, so the allowance lies
    // between the two.
    offered.more["Hall/files/longer.txt"] = offered.more["Tovrel/files/far longer.txt"] = std::string(2 << 20, 'x');
    offered.WriteTo(web.path());
    // The hall's manifest says 1.5 MiB, the main module's 0.5 MiB.
    for (const auto& [module, listed] : {std::pair("Hall", 3 << 19), std::pair("Tovrel", 1 << 19)}) {
        const std::string manifest = web.Read(module + std::string("/android.xml"));
        web.Write(module + std::string("/android.xml"),
                  ReplaceAll(manifest, fmt::format("size=\"{}\"", 2 << 20), fmt::format("size=\"{}\"", listed)));
    }
    Serve();
    CreateHost();
    EXPECT_EQ(AwaitPrompt(), Constant::c_sConnectWebError);
    EXPECT_EQ(CountLogged("far longer.txt下载资源失败"), 4);
    // The total equals the count for the one refused file, so the slightly longer file arrived
    // without a single failure.
    EXPECT_EQ(CountLogged("下载资源失败"), 4);
    EXPECT_EQ(data.Read("TempPath/Hall/longer.txt"), offered.more["Hall/files/longer.txt"]);
    // Neither the finished file nor a partly written one may remain after the refusals.
    EXPECT_THAT(files::List(data / "TempPath/Tovrel"), Not(testing::Contains(HasSubstr("longer"))));
    EXPECT_TRUE(packaged.IsInstalledIn(data.path()));
}

TEST_F(UpdateChain, AFileThatNeverEndsIsCutOffSoonAfterItsListedSizeWithMemoryToSpare) {
    offered.WriteTo(web.path());
    const HttpServer updates([&](const HttpServer::Request& request) {
        const std::string path = Split(request.target, "/release/").back();
        if (path == "Tovrel/file2.txt") return HttpServer::Reply{"release 2", 200, {}, HttpServer::Reply::Endless};
        return HttpServer::Reply{web.Read(path)};
    });
    Serve();
    Settings::Current().update.test = updates.Url("/");
    CreateHost();
    RunUntil([&] { return updates.streamed() > 0; });
    // The peak is a high-water mark, so it is taken once the stream is flowing; what is added
    // later is the growth caused by the endless reply.
    const uint64_t peak = PeakMemory();
    // The cap ends the wait if the client keeps reading, so that the test fails on its
    // expectations instead of running on.
    RunUntil([&] { return Shows("PanelTips") || updates.streamed() >= HttpServer::streamCap; });

    EXPECT_EQ(TextOf("PanelTips/txtContentValue"), Constant::c_sConnectWebError);
    EXPECT_EQ(CountLogged("file2.txt下载资源失败"), 4);
    EXPECT_THAT(Logged(),
                HasSubstr("bytes from " + updates.Url("/635/main_game_update_560_3d/release/Tovrel/file2.txt")));
    // Four tries of a little over 1 MiB, and what each left in the connection's buffers.
    EXPECT_LT(updates.streamed(), 4 * (2 << 20) + (32 << 20));
    EXPECT_LT(PeakMemory() - peak, 32 << 20);
    EXPECT_EQ(files::ListTree(data / "TempPath/Tovrel"), (std::vector<std::string>{"file1.txt", "file3.txt"}));
    EXPECT_TRUE(packaged.IsInstalledIn(data.path()));
}

TEST_F(UpdateChain, RepliesOfUnknownSizeAreRefusedPastTheSettingsLimitAndTheInstalledReleaseStarts) {
    Serve();
    const HttpServer endless([](const auto&) {
        // The reply comes in blocks of 64 KiB, 65,536 bytes, so the second block already takes it
        // past the limit of 100,000.
        return HttpServer::Reply{std::string(64 << 10, '{'), 200, {}, HttpServer::Reply::Endless};
    });
    const TempFolder settings;
    // Returns the process while it is still running, because its peak memory is read afterwards by
    // its id. In the overlay, doubled braces are literal ones to fmt, and the two single pairs
    // take the addresses.
    const auto run = [&](const std::string& service, const std::string& updates) {
        constexpr auto overlay =
            R"({{"webService": {{"url": "{}"}}, "update": {{"test": "{}"}}, "http": {{"replyLimit": 100000}}}})";
        auto shell = std::make_unique<Process>(
            Program({"--settings", settings.Write("overlay.json", fmt::format(overlay, service, updates))}));
        EXPECT_TRUE(shell->WaitFor(allOld)) << shell->err();
        return shell;
    };
    // The temporary process lives to the end of this statement, long enough for its memory to be
    // read.
    const uint64_t usual = PeakMemory(run("", "")->id());
    // The reply that names the release, then the web manifests.
    const std::pair<std::string, std::string> cases[] = {
        {endless.Url(), server->Url("/")},
        {server->Url(), endless.Url("/")},
    };
    for (const auto& [service, updates] : cases) {
        const auto shell = run(service, updates);
        EXPECT_THAT(shell->err(), HasSubstr("longer than 100000 bytes from " + endless.Url()));
        EXPECT_LT(PeakMemory(shell->id()), usual + (32 << 20));
    }
    EXPECT_LT(endless.streamed(), 32 << 20);
}

TEST_F(UpdateChain, AWebServiceThatTricklesItsReplyLetsTheInstalledReleaseStart) {
    // A byte every tenth of a second, of a reply that says it is 100,000 bytes long.
    const HttpServer trickle([](const auto&) {
        // At ten bytes a second the whole reply would take 10,000 seconds. Data does keep
        // arriving, so only a limit on speed, and not one on silence, can end the wait.
        return HttpServer::Reply{std::string(100'000, '{'), 200, {}, HttpServer::Reply::Trickle};
    });
    Serve();
    const TempFolder settings;
    constexpr auto overlay =
        R"({{"webService": {{"url": "{}"}}, "update": {{"test": "{}"}}, "http": {{"speedWindow": 1}}}})";
    Process shell(
        Program({"--settings", settings.Write("overlay.json", fmt::format(overlay, trickle.Url(), server->Url("/")))}));
    EXPECT_TRUE(shell.WaitFor(allOld)) << shell.err();
    EXPECT_THAT(shell.err(), HasSubstr("UpdateFailCallBack"));
    // Without the reply there is no release to look for, so the manifests are not asked for.
    EXPECT_THAT(server->out(), Not(HasSubstr("android.xml")));
}

TEST_F(UpdateChain, AForcedUpdateWhoseFileTricklesCountsTheAttemptsAndAsksToTryAgain) {
    // At the trickle's rate about five bytes arrive in such a window, so each of the four tries is
    // given up quickly and the test stays short.
    WebRequest::speedWindow = 0.5;
    offered.WriteTo(web.path());
    const HttpServer updates([&](const HttpServer::Request& request) {
        const std::string path = Split(request.target, "/release/").back();
        if (path == "Tovrel/file2.txt")
            return HttpServer::Reply{std::string(100'000, 'x'), 200, {}, HttpServer::Reply::Trickle};
        return HttpServer::Reply{web.Read(path)};
    });
    Serve();
    Settings::Current().update.test = updates.Url("/");
    CreateHost();
    EXPECT_EQ(AwaitPrompt(), Constant::c_sConnectWebError);
    EXPECT_EQ(CountLogged("file2.txt下载资源失败"), 4);
    EXPECT_EQ(CountLogged("error = Request timeout"), 4);
    EXPECT_TRUE(packaged.IsInstalledIn(data.path()));
    EXPECT_FALSE(Started());
}

TEST_F(UpdateChain, FifteenFilesAreInFlightAtMostAndTheyOutlastASceneLoad) {
    offered.files = 20;
    offered.WriteTo(web.path());
    std::atomic<int> requests = 0;
    std::atomic<bool> open = false;
    const HttpServer gated([&](const HttpServer::Request& request) {
        // Manifests pass at once, as only .txt files are counted and held. A held handler blocks
        // its thread until the gate opens, which keeps its request in flight.
        if (request.target.ends_with(".txt") && ++requests) open.wait(false);
        return HttpServer::Reply{web.Read(Split(request.target, "/release/").back())};
    });
    const auto openGate = [&] { open = true, open.notify_all(); };
    // Opens the gate even if the test ends early. It is declared after the server and so destroyed
    // before it, which frees the blocked handlers before the server shuts down.
    const Finally atTheLatest(openGate);
    Serve();
    Settings::Current().update.test = gated.Url("/");

    CreateHost();
    RunUntil([&] { return requests >= 15; });
    package.Write("scenes/Logon.json", R"({"objects": []})");
    Scenes::Load("Logon");
    RunFrames(20);
    // After the scene change and 20 more frames the same 15 requests are pending: none was dropped
    // and sent again, and no sixteenth was let in.
    EXPECT_EQ(requests, 15);
    openGate();
    EXPECT_EQ(Seen(), allNew);
    // Two modules of 20 files make 40, so each file was asked for exactly once.
    EXPECT_EQ(requests, 40);
}

TEST_F(UpdateChain, ThePanelHidesTheSizesOfASmallDownloadAndMovesItsEffect) {
    offered.autoSize = 1;
    // With no count the stall goes on, which holds the progress at 5 of 6 while the texts and the
    // position are read.
    Serve({"--fault", "Tovrel/file3=stall"});
    CreateHost();
    AwaitLine("下载进度 = 5/6");
    EXPECT_EQ(TextOf("PanelTip/txtLoading"), "检测资源中");
    RunSeconds(2.1);
    EXPECT_EQ(TextOf("PanelTip/txtTips"), "正在热更中，请耐心等待....");

    const auto x = [](const char* path) { return SceneObject::Find(path)->transform().position().x; };
    // The effect sits at the finished share of the way from start to end, plus 1.1: on a way from
    // 0 to 6, 5/6 would put it at 6.1.
    EXPECT_NEAR(x("Loading_interface_a"), std::lerp(x("PosStart"), x("PosEnd"), 5 / 6.0f) + 1.1f, 0.001);
}

// Installing.

/// Whether the install fails part-way through its moves, or before any, since its journal cannot be written.
class FailedInstall : public UpdateChain, public testing::WithParamInterface<bool> {};

TEST_P(FailedInstall, LeavesTheOldReleaseAndTriesAgainOnConfirm) {
    const bool isPartWay = GetParam();
    offered.more["Tovrel/files/new.txt"] = "new";
    // Makes the journal's path a folder with something in it, which a file cannot replace.
    if (!isPartWay) data.Write("Install/journal/in the way", "");
    // Once the last file is in: the record's two manifests and its folder, the journal, and one move go through.
    const auto failAMove = [](const std::string& line, const std::string&, LogKind) {
        // Armed from the log line because the moves of unpacking and staging come earlier and must
        // not use up the count.
        if (Contains(line, "缓存目录复制出来")) rename_fault::Fail(5, 1);
    };
    if (isPartWay) Console::messageReceived().Add(failAMove, this);
    Serve();
    CreateHost();
    EXPECT_EQ(AwaitPrompt(), Constant::c_sConnectWebError);
    EXPECT_TRUE(packaged.IsInstalledIn(data.path()));
    EXPECT_THAT(Errors(), HasSubstr(isPartWay ? "cannot move " + data.path() : "cannot replace " + data / "Install"));
    // Without this the same log line would arm the fault again during the second attempt.
    Console::messageReceived().Remove(this);

    // Clears the obstacle of the case in which the journal could not be written, so that the retry
    // can get through.
    files::Remove(data / "Install/journal");
    user.Click("PanelTips/btnYesOne");
    EXPECT_EQ(Seen(), allNew);
    // Three files for each module and new.txt make 7. The count does not grow with the retry, so
    // the staged files were kept and not downloaded again.
    EXPECT_EQ(CountLogged("----下载进度"), 7);
}

INSTANTIATE_TEST_SUITE_P(Moments, FailedInstall, testing::Bool(),
                         [](const auto& moment) { return moment.param ? "PartWayThroughTheMoves" : "BeforeAnyMove"; });

// The question holds the chain while the scripts are started from outside it. The download may
// then finish, but replacing files under running scripts would mix two releases, so the installed
// one has to stay.
TEST_F(UpdateChain, NothingIsInstalledUnderScriptsThatSomethingElseHasStarted) {
    Serve();
    Application::SetNetwork(Network::Carrier);
    CreateHost();
    RunUntil([&] { return Shows("PanleUpdate"); });
    LuaMain::Instance().BeginExecuteLua();
    EXPECT_EQ(Seen(), allOld);
    user.Click("PanleUpdate/btnOk");
    AwaitLine("缓存目录复制出来");
    EXPECT_TRUE(packaged.IsInstalledIn(data.path()));
}

TEST_F(UpdateChain, ABackgroundDownloadIsInstalledAtTheNextStartWithoutANetwork) {
    offered.forcedUpTo = 0;
    Serve();
    Process first(Program({"--settings", server->overlay()}));
    // Both lines are needed before the stop: the old scripts have started, and the staged download
    // is complete.
    ASSERT_TRUE(first.WaitFor(allOld) && first.WaitFor("缓存目录复制出来"));
    first.Signal(SIGTERM);
    first.Wait();
    EXPECT_TRUE(packaged.IsInstalledIn(data.path()));

    EXPECT_TRUE(Process(Program({"--network", "none"})).WaitFor(allNew));
    EXPECT_TRUE(offered.IsInstalledIn(data.path()));
}

TEST_F(UpdateChain, AKillDuringTheDownloadLeavesTheOldReleaseAndTheNextDownloadResumes) {
    // The single stall keeps one file from finishing, so the kill surely falls within the
    // download. It is used up by then, and the later run receives the file normally.
    Serve({"--fault", "Tovrel/file3=stall:1"});
    Process first(Program({"--settings", server->overlay()}));
    ASSERT_TRUE(first.WaitFor("下载进度 = 5/6"));
    first.Signal(SIGKILL);
    first.Wait();

    // Staging is incomplete here, so a start without a network must not install it.
    EXPECT_TRUE(Process(Program({"--network", "none"})).WaitFor(allOld));
    EXPECT_TRUE(packaged.IsInstalledIn(data.path()));
    EXPECT_EQ(Start(), allNew);
    EXPECT_EQ(CountLogged("更新总数1\n"), 1);
}

class InterruptedInstall : public UpdateChain {
protected:
    /// Killed when the hall's files are in place and the main module's are not.
    InterruptedInstall() {
        packaged.WriteTo(data / "635");
        offered.WriteTo(data / "TempPath");
        installer::Record(
            {{"Hall", data.Read("TempPath/Hall/android.xml")}, {"Tovrel", data.Read("TempPath/Tovrel/android.xml")}});
        // The call is cut off at the fifteenth rename. The number depends on how many renames
        // recording and installing take, so it has to be chosen again when the files of a release
        // or the steps of the install change.
        rename_fault::KillAt(15, installer::InstallRecorded);
        // Checks that the kill fell between the two modules; otherwise the tests below would start
        // from a finished or an untouched install. EXPECT is used because GoogleTest's ASSERT
        // macros cannot be used in a constructor.
        EXPECT_NE(data.Read("635/Hall/file1.txt"), data.Read("635/Tovrel/file1.txt"));
    }
};

TEST_F(InterruptedInstall, IsCompletedAtTheNextStartWithoutANetwork) {
    Application::SetNetwork(Network::None);
    EXPECT_EQ(Start(), allNew);
    EXPECT_TRUE(offered.IsInstalledIn(data.path()));
}

TEST_F(InterruptedInstall, KeepsTheScriptsFromStartingForAsLongAsItCannotBeUndone) {
    // Lets no rename through, so the install can be neither completed nor undone and the folder
    // stays mixed.
    rename_fault::Fail(0, 1000);
    CreateHost();
    EXPECT_EQ(AwaitPrompt(), Constant::c_sConnectWebError);
    // Even a direct call must be refused while the folder is mixed: it logs an exception and no
    // Lua environment comes into being.
    LuaMain::Instance().BeginExecuteLua();
    AwaitLine("BeginExecuteLua执行过程中发生异常");
    EXPECT_EQ(ShellHost::Get().CurrentLuaEnv(), nullptr);

    // Zero failures switch the fault off, so the retry can finish the install.
    rename_fault::Fail(0, 0);
    user.Click("PanelTips/btnYesOne");
    // Waits for the environment itself, since the refused call has already been through
    // BeginExecuteLua and the log cannot tell the two calls apart reliably.
    RunUntil([] { return ShellHost::Get().CurrentLuaEnv() != nullptr; });
    EXPECT_EQ(InModule("return seen"), allNew);
}

TEST_F(UpdateChain, WithNothingToDoTheScriptsStartWithinFifteenFrames) {
    packaged.WriteTo(data / "635");
    CreateHost();
    // Waiting for the thread pool before each frame keeps slow disk reads from using up frames, so
    // the limit of 15 measures the steps of the chain and not the speed of the machine.
    for (int frame = 0; frame < 15 && !Started(); ++frame) {
        // Reads from the package take far less than a frame of real time.
        while (ThreadPool::IsBusy()) std::this_thread::yield();
        RunFrames();
    }
    EXPECT_TRUE(Started());
}

}  // namespace
