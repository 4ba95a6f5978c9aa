/*
 * Covers file helpers, preferences, opening addresses, asset bundles, zip archives and web
 * requests, all against real files, processes and local servers. Each test works in temporary
 * folders and judges mostly by what is on disk afterwards, since a failed step must leave the old
 * content and no leftovers. Fetch sends a request and blocks until it is done. The external zip
 * program builds the archives, so the reader is tested on files that it did not write itself.
 */
#include <functional>
#include <set>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/assets/asset_bundle.h"
#include "runtime/io/files.h"
#include "runtime/io/preferences.h"
#include "runtime/io/web_request.h"
#include "runtime/io/zip_reader.h"
#include "runtime/loop/loop.h"
#include "support/fixtures.h"
#include "support/http_server.h"
#include "support/process.h"

using namespace runtime;

namespace {

TEST(Files, AnOutsideNameNeverLeavesItsFolder) {
    // Leading and doubled slashes and "." parts vanish, a backslash separates like a slash, and
    // "..a" is an ordinary name because only a whole part of two dots climbs.
    const std::pair<const char*, const char*> taken[] = {
        {"a", "/top/a"}, {"/a//b", "/top/a/b"}, {"a\\.\\b", "/top/a/b"}, {"..a", "/top/..a"}};
    for (const auto& [name, path] : taken) EXPECT_EQ(files::JoinUnder("/top", name), path);
    // Refused are names that mean the folder itself, climb out of it, carry a drive letter or hold
    // a zero byte. The last one needs its length of 3, or the string would end at the zero.
    for (const std::string& name :
         std::vector<std::string>{"", ".", "/", "..", "a/../../b", "..\\b", "c:\\b", {"a\0b", 3}}) {
        EXPECT_THROW(files::JoinUnder("/top", name), std::invalid_argument) << name;
    }
}

TEST(Files, AWriteThatFailsLeavesTheOldFileAndNothingElse) {
    const TempFolder folder;
    const std::string path = folder.Write("save", "old");
    // By default this signal ends the process when a file grows past its limit. Ignored, the write
    // fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops to 100 bytes. The hard one stays open, so the limit can be raised
    // again below.
    rlimit limit{100, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string replaceError = ErrorOf([&] { files::Replace(path, std::string(200, 'x')); });
    const std::string appendError = ErrorOf([&] { files::Append(path, std::string(200, 'x')); });
    // The limit holds for the whole process, so it is lifted before the checks, which may have to
    // write a report.
    limit.rlim_cur = RLIM_INFINITY;
    ::setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_THAT(replaceError, HasSubstr(path));
    EXPECT_THAT(appendError, HasSubstr(path));
    // The append had room for 97 of its 200 bytes behind "old", so whatever it managed to write
    // must have been taken back.
    EXPECT_EQ(folder.Read("save"), "old");
    EXPECT_THAT(files::ListTree(folder.path()), ElementsAre("save"));
}

using Io = RuntimeTest;

/// Links planted in the data folder, each to a place elsewhere that holds "Hall/precious.txt".
class PlantedLinks : public RuntimeTest {
protected:
    // Makes the parent folders, then a link called name to the outside folder, and returns the
    // link's path. The name must still be free, because symlink does not overwrite.
    std::string Plant(const std::string& name) {
        elsewhere.Write("Hall/precious.txt", "precious");
        files::CreateFolders(files::FolderOf(data / name));
        EXPECT_EQ(::symlink(elsewhere.path().c_str(), (data / name).c_str()), 0);
        return data / name;
    }
    std::vector<std::string> Elsewhere() const { return files::ListTree(elsewhere.path()); }

    const TempFolder elsewhere;
};

TEST_F(PlantedLinks, NoWriteOrDeleteFollowsOneOutOfTheDataFolder) {
    // Each step aims at a place behind the link, by a different helper. Some targets exist there
    // and some do not, so both overwriting and creating are tried.
    const std::pair<const char*, std::function<void(const std::string&)>> steps[] = {
        {"replace", [](const std::string& link) { files::Replace(link + "/Hall/x.ab", "x"); }},
        {"append", [](const std::string& link) { files::Append(link + "/Hall/precious.txt", "x"); }},
        {"create", [](const std::string& link) { files::CreateFolders(link + "/Hall/sub"); }},
        {"move", [&](const std::string& link) { files::Move(data.Write("new", "x"), link + "/Hall/precious.txt"); }},
        {"copy", [&](const std::string& link) { files::CopyTree(data.path() + "/635", link + "/Hall"); }},
    };
    data.Write("635/Hall/x.ab", "x");
    for (const auto& [step, action] : steps) {
        const std::string link = Plant("TempPath");
        // The error has to name the link itself, not the longer path that was asked for.
        EXPECT_THAT(ErrorOf([&] { action(link); }), HasSubstr(link + " is a link")) << step;
        EXPECT_THAT(Elsewhere(), ElementsAre("Hall/precious.txt")) << step;
        // The list of names would not show a changed content, so the file is read as well.
        EXPECT_EQ(files::Read(elsewhere / "Hall/precious.txt"), "precious") << step;
        // Takes the link away so that the next round can plant it under the same name.
        files::Remove(link);
    }
}

TEST_F(PlantedLinks, AreRemovedThemselvesAndNotWhatTheyLeadTo) {
    const std::string link = Plant("TempPath");
    // Paths that lead through the link must neither delete anything at the far end nor throw.
    files::Remove(link + "/Hall");
    files::Remove(link + "/Hall/precious.txt");
    files::Remove(link);
    EXPECT_THAT(Elsewhere(), ElementsAre("Hall/precious.txt"));
    files::Remove(Plant("635/Hall"));
    files::Remove(data.path() + "/635");
    EXPECT_THAT(Elsewhere(), ElementsAre("Hall/precious.txt"));
    EXPECT_FALSE(data.Has("TempPath") || data.Has("635"));
}

TEST_F(PlantedLinks, CountAsNoFileOrFolderAndStandInTheWay) {
    const std::string link = Plant("TempPath");
    const std::string file = data / "file";
    ASSERT_EQ(::symlink((elsewhere / "Hall/precious.txt").c_str(), file.c_str()), 0);
    // The links lead to a real folder and a real file, and still count as neither, also for a path
    // that goes on behind the link.
    EXPECT_FALSE(files::IsFolder(link) || files::IsFolder(link + "/Hall") || files::IsFile(file));
    EXPECT_THAT(ErrorOf([&] { files::Read(file); }), HasSubstr(file));
    // The answer is the link, wherever it stands: inside the given folder's own path here, within
    // the name in the next line.
    EXPECT_EQ(files::InTheWayOf(link + "/Hall", "a/b.txt"), link);
    EXPECT_EQ(files::InTheWayOf(data.path(), "file/b.txt"), file);

    // A file that takes the place of a link replaces the link alone.
    files::Replace(file, "new");
    EXPECT_EQ(data.Read("file"), "new");
    EXPECT_EQ(files::Read(elsewhere / "Hall/precious.txt"), "precious");
}

TEST_F(Io, ADamagedPreferenceFileCountsAsEmptyAndIsReplaced) {
    data.Write("preferences.json", R"({"level": 3, "na)");
    // The text breaks off after a readable level of 3, yet none of it is used and the default
    // comes back.
    EXPECT_EQ(Preferences::GetInt("level", -1), -1);
    Preferences::SetString("name", "大厅");
    Preferences::SetInt("level", 4);
    // Asking for a number under a key that holds a string gives the default, not an error.
    EXPECT_EQ(Preferences::GetInt("name", -1), -1);
    Preferences::Save();
    // Keys are written in sorted order, not in the order they were set, and the Chinese name stays
    // readable UTF-8.
    EXPECT_EQ(data.Read("preferences.json"), "{\n  \"level\": 4,\n  \"name\": \"大厅\"\n}\n");
}

TEST_F(Io, PreferencesKeepTheirKindsAndReachTheDiskWhenTheProgramQuits) {
    Preferences::SetFloat("volume", 0.25f);
    Preferences::SetString("gone", "x");
    Preferences::DeleteKey("gone");
    // A key has one value whatever its kind: the int replaces the float, and the next line
    // replaces it in turn.
    Preferences::SetInt("volume", 2);
    Preferences::SetFloat("volume", 0.5f);
    EXPECT_TRUE(Preferences::HasKey("volume"));
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Preferences::GetString("volume", "none"), "none");
    // Setting values writes nothing. Here only the shutdown below brings them to the disk.
    EXPECT_FALSE(data.Has("preferences.json"));
    Loop::Shutdown();
    EXPECT_EQ(data.Read("preferences.json"), "{\n  \"volume\": 0.5\n}\n");
}

TEST_F(Io, AnAddressReachesTheOpenerAsOneArgument) {
    const std::string opener =
        data.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.new\"; mv \"$0.new\" \"$0.out\"\n");
    ::chmod(opener.c_str(), 0700);
    ::setenv("PATH", (data / "bin:/usr/bin:/bin").c_str(), 1);
    Application::OpenURL("https://example.com/?a=1&b=$(id) x");
    // The opener is a process of its own and may still be running when OpenURL returns, so the
    // test waits for its file.
    RunUntil([&] { return data.Has("bin/xdg-open.out"); });
    // One bar at the very end means one argument. The space did not split it, and no shell ran the
    // $(id).
    EXPECT_EQ(data.Read("bin/xdg-open.out"), "https://example.com/?a=1&b=$(id) x|");
}

TEST_F(Io, BundlesFromTheZipProgramDecodeOnFirstUseAndUnload) {
    data.Write("in/Art/Readme.txt", "hello");
    data.Write("in/Art/Box.json", R"({"children": [{"name": "Lid"}]})");
    data.Write("in/Art/Broken.json", "{");
    // env -C enters the folder first, so entries are called Art/Readme.txt and carry no path of
    // the temporary folder.
    RunProgram({"env", "-C", data / "in", "zip", "-qr", "../art.zip", "."});
    const auto bundle =
        Await(AssetBundle::LoadFromFileAsync(data.Write("art.ab", "8 bytes!" + data.Read("art.zip")), 8));
    ASSERT_TRUE(bundle);
    // Broken.json is in the bundle already, so an empty log shows that its content has not been
    // parsed yet.
    EXPECT_EQ(Errors(), "");

    const auto readme = bundle->Load<TextAsset>("art/readme.txt");
    EXPECT_EQ(readme->text(), "hello");
    // The full path in lower case and the bare name must lead to the same object, not to two
    // decoded copies.
    EXPECT_EQ(bundle->Load<TextAsset>("Readme"), readme);
    EXPECT_TRUE(bundle->Load<SceneObject>("Box")->transform().Find("Lid"));
    const auto fromMemory = AssetBundle::LoadFromMemory(data.Read("art.zip"), "memory.ab");
    ASSERT_TRUE(fromMemory);
    EXPECT_EQ(fromMemory->Load<TextAsset>("Readme")->text(), "hello");
    // The entry exists but is text, so asking for another type gives nothing.
    EXPECT_FALSE(bundle->Load<SceneObject>("Readme"));
    EXPECT_FALSE(bundle->Load<SceneObject>("Broken"));
    // The message names bundle, entry and line, so a bad file can be found among many.
    EXPECT_THAT(Errors(), HasSubstr("art.ab: Art/Broken.json: line 1"));

    bundle->Unload(true);
    // Unloading with true destroys what was loaded, even though the test still holds on to it.
    EXPECT_TRUE(readme->IsDestroyed());
    EXPECT_FALSE(bundle->Load<TextAsset>("Readme"));
    // A zip keeps its directory at the end, so the first 100 bytes are no archive. Each of the two
    // inputs must give null and one logged line.
    for (const std::string& bytes : {std::string(), data.Read("art.zip").substr(0, 100)}) {
        EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes, "bad.ab"));
    }
    EXPECT_EQ(CountLogged("bad.ab"), 2);
}

TEST_F(Io, AZipEntryIsReadNoFurtherThanTheSizeThatItLists) {
    data.Write("in/big.txt", std::string(64 << 20, 'x'));
    RunProgram({"env", "-C", data / "in", "zip", "-q", "../big.zip", "big.txt"});
    std::string bytes = data.Read("big.zip");
    // The uncompressed size, in the entry's own header and in the central directory.
    const auto list = [&](size_t at) { bytes.replace(at, 4, std::string("\xE8\x03\0\0", 4)); };
    list(22);
    // The size sits 22 bytes into the entry's own header but 24 bytes into its directory record.
    // The search runs from the end, where the directory is.
    list(bytes.rfind("PK\1\2") + 24);
    const ZipReader archive("lying.ab", bytes);
    EXPECT_EQ(archive.DeclaredSize("big.txt"), 1000);
    uint64_t read = 0;
    const std::string error =
        ErrorOf([&] { archive.ReadInPieces("big.txt", [&](auto piece) { read += piece.size(); }); });
    EXPECT_THAT(error, HasSubstr("lying.ab, entry big.txt: longer than the 1000 bytes it lists"));
    // The real content is 64 MiB, yet no more than the listed 1000 bytes may have been handed over
    // when the error comes.
    EXPECT_LE(read, 1000);
}

using Request = HttpServer::Request;
using Reply = HttpServer::Reply;
using Result = WebRequest::Result;

/// No frame runs, so this also shows that a transfer needs none.
WebRequest& Fetch(WebRequest&& request) {
    request.Send();
    request.BlockUntilDone();
    // Refers to the caller's own request, from which nothing was moved, so a named request can
    // still be asked afterwards. For a temporary one the result must be used in the same
    // expression.
    return request;
}

TEST_F(Io, RequestsCarryTheirMethodHeadersAndBodyOverOneConnection) {
    // Declared before the server, whose handler writes to it, so it is destroyed after the server.
    std::set<int> ports;
    const HttpServer server([&](const Request& in) {
        // Looking up with [] may add an entry, which the constant request does not allow, hence
        // the copy.
        Request request = in;
        ports.insert(request.clientPort);
        return Reply{request.method + " " + request.headers["x-token"] + request.body + request.form["file"],
                     200,
                     {{"X-Back", "yes"}}};
    });
    WebRequest get(server.Url("/")), put(server.Url("/"), "PUT"), form(server.Url("/"), "POST");
    get.SetHeader("X-Token", "abc");
    // A line break in a value would start a header of its own. It is refused, and the earlier
    // "abc" stays, as the reply shows.
    EXPECT_THROW(get.SetHeader("X-Token", "a\r\nHost: b"), std::invalid_argument);
    put.SetBody(std::string("a\0b", 3), "");
    form.SetForm({{"file", "content", "a.bin"}});

    EXPECT_EQ(Fetch(std::move(get)).data(), "GET abc");
    EXPECT_EQ(get.GetResponseHeader("x-back"), "yes");
    // The zero byte must pass through in both directions: "PUT " and three bytes of body make 7.
    EXPECT_EQ(Fetch(std::move(put)).data(), std::string("PUT a\0b", 7));
    EXPECT_EQ(Fetch(std::move(form)).data(), "POST content");
    // One client port for three requests means that they shared one connection.
    EXPECT_EQ(ports.size(), 1);
}

TEST_F(Io, ADownloadReplacesItsFileOnlyWhenAllOfItCame) {
    const HttpServer server([&](const Request& request) {
        if (request.target == "/cut") return Reply{.body = "new content", .fault = Reply::Cut};
        if (request.target == "/stall") return Reply{.body = "new content", .fault = Reply::Stall};
        if (request.target == "/escape") return Reply{"", 302, {{"Location", "file:///etc/passwd"}}};
        return request.target == "/good" ? Reply{"new content"} : Reply{"sorry", 404};
    });
    // Nothing here makes this server's certificate a trusted one, so the request must fail before
    // any content counts.
    const HttpServer untrusted([](const Request&) { return Reply{"new content"}; }, true);
    const std::tuple<std::string, Result, const char*> cases[] = {
        {server.Url("/cut"), Result::ConnectionError, "partial"},
        {server.Url("/stall"), Result::ConnectionError, "Request timeout"},
        {server.Url("/escape"), Result::ConnectionError, "protocol"},
        {server.Url("/missing"), Result::ProtocolError, "404 Not Found"},
        {untrusted.Url("/good"), Result::ConnectionError, "certificate"},
        {server.Url("/good"), Result::Success, ""},
    };
    for (const auto& [url, result, error] : cases) {
        WebRequest request(url);
        // Puts the old content back for each case and returns the path to save to.
        request.SaveTo(data.Write("file", "old"));
        // Only the stalled reply needs a time-out of its own, or the case would wait for the
        // general limit.
        request.SetTimeout(url.ends_with("/stall") ? 1 : 0);
        EXPECT_EQ(Fetch(std::move(request)).result(), result) << url;
        EXPECT_THAT(request.error(), HasSubstr(error));
        EXPECT_EQ(data.Read("file"), result == Result::Success ? "new content" : "old");
        // No partly loaded file may be left beside the target, whether the download succeeded or
        // not.
        EXPECT_THAT(files::ListTree(data.path()), ElementsAre("file"));
    }
}

TEST_F(Io, LocalAddressesReadFromFoldersAndZips) {
    const std::string file = package.Write("assets/a b.txt", "inside");
    data.Write("outside.txt", "outside");
    RunProgram({"env", "-C", package.path(), "zip", "-qr", data / "app.zip", "."});
    // The same tree is reached as a plain path, as a file address, and as a jar address over both
    // a folder and a zip.
    for (const std::string& root : {package.path() + "/", "file://" + package.path() + "/",
                                    "jar:file://" + package.path() + "!/", "jar:file://" + data / "app.zip!/"}) {
        // The doubled slash and the escaped space must both be resolved to find "a b.txt".
        EXPECT_EQ(Fetch(WebRequest(root + "assets//a%20b.txt")).data(), "inside") << root;
        EXPECT_EQ(Fetch(WebRequest(root + "assets/missing")).error(), "404 Not Found") << root;
    }
    // outside.txt exists in the data folder, yet an address that climbs towards it with ".." after
    // the "!/" fails.
    EXPECT_FALSE(Fetch(WebRequest("jar:file://" + data / "sub!/../outside.txt")).succeeded());
}

}  // namespace
