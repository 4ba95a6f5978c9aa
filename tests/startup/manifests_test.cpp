/*
 * Feeds made-up manifests to XMLManager and to its XmlInfo for "Hall", and checks what is read,
 * listed, refused and installed. A typical test writes an installed manifest and files under
 * 635/Hall, hands a web manifest to ModuleXmlEdit, and then asks for the differing files and the
 * verdict. Both objects keep state between calls, so ReplacePersistentXml and the size questions
 * act on the manifest of the last ModuleXmlEdit. Refusals are told apart by the lines they leave
 * in the log.
 */
#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "startup/manifests/manifest.h"
#include "startup/manifests/snapshots.h"
#include "startup/manifests/xml_manager.h"
#include "storage/files/resource_file.h"
#include "support/fixtures.h"
#include "support/process.h"
#include "support/releases.h"

using namespace QX::Framework;
using Names = std::vector<std::string>;
using runtime::ReplaceAll;

namespace {

// The second argument replaces the default code='1' instead of adding to it, so Header(5,
// "timestamp='100'") has no code at all.
std::string Header(int rescode, const std::string& more = "code='1'") {
    return fmt::format("modulename='Hall' gameid='635' rescode='{}' {}", rescode, more);
}

Names PathsOf(const FileList& files) {
    Names paths;
    for (const auto& file : files->items) paths.push_back(file->filePath);
    return paths;
}

class Manifests : public ShellTest {
protected:
    Manifests() {
        runtime::SceneObject::Create("Main");
        Debugger::SetLogLevel(Debugger::LogLevel_LOG);
    }

    XMLManager& manager = XMLManager::Instance();
    XmlInfo& hall = manager.GetXmlInfo("Hall");
    // No test here puts this content on disk, so the entry counts as differing whenever its
    // manifest is accepted.
    const std::string itemA = ItemText("/a.txt", "new a");
};

// Of five entries two are kept; those with no id or an empty one are passed over. The flag must
// read 'True', so the 'true' of Hall does not count and MJ becomes the main game.
TEST_F(Manifests, TheUnpackListNamesTheModulesAndTheMainOne) {
    const auto list = manager.GetunpackInfo(
        "<Source><M id='Hall' ismainGame='true'/><M ismainGame='False'/><M id='MJ' ismainGame='True'/>"
        "<M id='' ismainGame='True'/><M ismainGame='True'/></Source>",
        false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].ismainGame);
    EXPECT_EQ(Constant::MainGameName, "MJ");

    // The list with A and ../A matters most: A is marked as the main game, yet the fault after it
    // must keep that name from being stored. Storing has to wait until the last name was checked.
    for (const char* text : {"", "<Other/>", "<Source>", "<Source><!-- x --></Source>", "<Source/><Source/>",
                             "<Source><M id='A' ismainGame='True'/><M id='../A'/></Source>",
                             "<Source><M id='.'/></Source>", "<Source><M id='Hall/A'/></Source>"}) {
        EXPECT_NE(ErrorOf([&] { manager.GetunpackInfo(text, false); }), "") << text;
    }
    EXPECT_EQ(Constant::MainGameName, "MJ");
}

TEST_F(Manifests, HeaderReadersGiveNothingInPlaceOfFailing) {
    // Blanks and a plus sign around a whole number are accepted, and so is a byte order mark
    // before the text. 2147483648 is one more than an int holds and reads as 0, just like a
    // missing attribute.
    const std::pair<std::string, int> cases[] = {{ManifestText("rescode=' +32 '"), 32},
                                                 {"\xEF\xBB\xBF" + ManifestText("rescode='7'"), 7},
                                                 {ManifestText("rescode='1.0'"), 0},
                                                 {ManifestText("rescode='2147483648'"), 0},
                                                 {ManifestText(""), 0},
                                                 {"not XML", 0},
                                                 {"", 0}};
    for (const auto& [text, rescode] : cases) EXPECT_EQ(manager.GetXmlResVersionCode(text), rescode) << text;
}

TEST_F(Manifests, ReadingFillsDefaultsAndKeepsWhatCameBeforeAFailure) {
    const char* read = R"(
        local _, text = ...
        local dictionary = QX.XMLManager.Instance:GetXmlInfo("Hall"):FormatXmlResultNode(text, true, {})
        return dictionary.minupdaterescode, dictionary.autodownloadsize, dictionary["a.txt"], dictionary["b.txt"])";
    // The comment between the entries is what stops the reading: a.txt was stored before it, b.txt
    // is not. The first text gives no minupdaterescode, which then takes the value of rescode, 12,
    // and autodownloadsize becomes 0.
    const std::string items = "<Item filename='a.txt' filemd5='A'/><!-- --><Item filename='b.txt' filemd5='B'/>";
    EXPECT_EQ(Lua(read, {0, ManifestText(Header(12), items)}), "12 0 A nil");
    // Without gameid the header fails as a whole, so neither default is stored and no entry is
    // reached.
    EXPECT_EQ(Lua(read, {0, ManifestText("modulename='Hall' code='1' rescode='12'", items)}), "nil nil nil nil");
    EXPECT_EQ(CountLogged(" StackTrace = "), 2);
}

TEST_F(Manifests, TheHeaderIsStoredInItsOwnOrderBeforeTheFiles) {
    // The patched AddXml notes the key and stores nothing. The expected order differs from the
    // text, where gameid comes second, and includes two defaulted keys that the text lacks.
    const char* read = R"(
        local _, text = ...
        local keys = {}
        Shell.Override("QX.Framework.XmlInfo", "AddXml", function(_, _, key) keys[#keys + 1] = key end)
        QX.XMLManager.Instance:GetXmlInfo("Hall"):LoadXML(text)
        return table.concat(keys, " "))";
    EXPECT_EQ(Lua(read, {0, ManifestText(Header(3), itemA)}),
              "modulename code rescode minupdaterescode autodownloadsize gameid a.txt");
}

TEST_F(Manifests, APackagedModuleIsUnpackedOnlyWhenNewerAndThenOnlyItsDifferingFiles) {
    data.Write("635/Hall/b.txt", "b");
    // rescode decides first and timestamp breaks a tie. Against an installed 5 with 100, the pair
    // 4 and 200 copies nothing despite its later time, 5 and 101 copies, and 6 and 0 copies
    // despite its earlier time.
    const auto toCopy = [&](int rescode, int timestamp) {
        const std::string header = Header(rescode, fmt::format("timestamp='{}'", timestamp));
        return PathsOf(manager.UnpackCompare("Hall", ManifestText(header, itemA + ItemText("/b.txt", "b"))));
    };
    EXPECT_EQ(toCopy(0, 0), Names{"/a.txt"});
    data.Write("635/Hall/android.xml", ManifestText(Header(5, "timestamp='100'")));
    EXPECT_EQ(toCopy(5, 100), Names{});
    EXPECT_EQ(toCopy(4, 200), Names{});
    EXPECT_EQ(toCopy(5, 101), Names{"/a.txt"});
    EXPECT_EQ(toCopy(6, 0), Names{"/a.txt"});
}

TEST_F(Manifests, OnlyAFilesOwnBytesMakeItPresentOrStaged) {
    std::string items;
    for (const char* name : {"/present.txt", "/missing.txt", "/damaged.txt", "/staged.txt", "/staged-badly.txt"})
        items += ItemText(name, "right");
    // The first eight bytes of other files do not count. This is the MD5 of "abc".
    items +=
        "<Item id='2' size='11' filename='art.ab' filemd5='900150983CD24FB0D6963F7D28E17F72'/>"
        "<Item id='3' size='4' filename='loose.ab' filemd5='X'/>";
    const std::string web = ManifestText(Header(2), items);
    // The staged manifest equals the web one, which marks TempPath/Hall as belonging to this
    // release. Without that, the file staged there would not count.
    for (const char* path : {"635/Hall/android.xml", "TempPath/Hall/android.xml"}) data.Write(path, web);
    for (const char* path : {"635/Hall/present.txt", "TempPath/Hall/staged.txt"}) data.Write(path, "right");
    for (const char* path : {"635/Hall/damaged.txt", "TempPath/Hall/staged-badly.txt"}) data.Write(path, "wrong");
    // After the eight bytes of "anything" comes "abc", whose digest the entry gives; its size
    // covers all 11 bytes.
    data.Write("635/Hall/art.ab", "anythingabc");

    hall.ModuleXmlEdit(web);
    EXPECT_EQ(PathsOf(hall.GetDiffFiles()), (Names{"/missing.txt", "/damaged.txt", "/staged-badly.txt", "/loose.ab"}));
    EXPECT_THAT(hall.GetDiffFile(3)->urlPath, testing::EndsWith("/Hall/loose.ab"));
    // Three files of 5 bytes and loose.ab with 4 make 19; staged.txt needs no fetching.
    EXPECT_EQ(hall.GetDiffFileSize(), 19);
    EXPECT_TRUE(hall.verdict().needsInstalling);

    // rescode 3 no longer fits the staged manifest, so the folder goes and staged.txt joins the
    // other four again.
    hall.ModuleXmlEdit(ManifestText(Header(3), items));
    EXPECT_FALSE(data.Has("TempPath/Hall")) << "it was staged for another release";
    EXPECT_EQ(hall.GetDiffFileCount(), 5);
}

TEST_F(Manifests, AFileIsMissingOnlyWhereNoFileIsFound) {
    data.Write("635/Hall/sub/present.txt", "right");
    data.Write("635/Hall/plain", "a file where a folder could be");
    runtime::files::CreateFolders(data / "635/Hall/empty");
    const std::string right = resource_file::DigestOfFile(data / "635/Hall/sub/present.txt");
    // The cases cover a missing folder, a file used as a folder, an empty folder and a folder in
    // place of a file. For none/../sub/present.txt the dots must be resolved in the text of the
    // path, because a POSIX file system would stop at the missing "none".
    const std::pair<const char*, bool> cases[] = {
        {"sub/present.txt", true},   {"sub/missing.txt", false}, {"none/deeper/a.txt", false},
        {"plain/a.txt", false},      {"empty/a.txt", false},     {"none/../sub/present.txt", true},
        {"sub/./present.txt", true}, {"sub//present.txt", true}, {"sub", false},
    };
    std::vector<std::string> paths;
    for (const auto& [name, isPresent] : cases) paths.push_back(data / (std::string("635/Hall/") + name));
    FileDigests digests;
    digests.Prepare(paths);
    for (size_t index = 0; index < std::size(cases); ++index)
        EXPECT_EQ(digests.Of(paths[index]), cases[index].second ? right : "") << cases[index].first;
}

TEST_F(Manifests, AWebManifestReadsAsWrittenWhetherOrNotReadingChangesItsText) {
    // Entities and tabs are changed by reading, and only in the last entry.
    const std::pair<std::string, std::string> cases[] = {
        {"/plain.ab", "/plain.ab"}, {"/a&amp;b.ab", "/a&b.ab"}, {"/a&#x41;.ab", "/aA.ab"}, {"/a\tb.ab", "/a b.ab"}};
    // a.txt stands before the odd entry, and its digest must come out right even when reading
    // changes the text of the entry after it.
    for (const auto& [written, read] : cases) {
        const std::string web =
            ManifestText(Header(2), itemA + "<Item id='2' size='3' filemd5='X' filepath='" + written + "'/>");
        hall.ModuleXmlEdit(web);
        EXPECT_EQ(PathsOf(hall.GetDiffFiles()), (Names{"/a.txt", read})) << written;
        EXPECT_EQ(hall.GetDiffFile(0)->fileMD5, resource_file::Digest("/a.txt", "new a")) << written;
        EXPECT_EQ(hall.GetWebXmlIntNode(Constant::XML_RESCODE), 2) << written;
    }
}

TEST_F(Manifests, WhatStandsWhereTheStagingFolderMustGoIsCleared) {
    for (const char* obstacle : {"TempPath", "TempPath/Hall"}) {
        data.Write(obstacle, "of an older release");
        hall.ModuleXmlEdit(ManifestText(Header(2), itemA));
        EXPECT_FALSE(runtime::files::IsFile(data / obstacle)) << obstacle;
        EXPECT_EQ(PathsOf(hall.GetDiffFiles()), Names{"/a.txt"});
    }
}

TEST_F(Manifests, AWebManifestIsRefusedByEitherGateByAFaultAndByAPathThatLeaves) {
    data.Write("635/Hall/android.xml", ManifestText(Header(32)));
    // Paths are compared after cleaning, so //./a.txt meets the a.txt before it. 2/x lacks the
    // leading slash; set straight after the folder's name it would become Hall2/x, beside the
    // module.
    const auto with = [&](const std::string& attributes) {
        return ManifestText(Header(32), itemA + "<Item id='2' size='1' filemd5='X' " + attributes + "/>");
    };
    // The number tells how many files stay listed after the refusal. It is 1 where a bad id
    // follows a good entry that was already read, and 0 in the other cases. An empty line matches
    // whatever was logged, so that manifest is tested for the refusal alone.
    const std::tuple<std::string, int, const char*> cases[] = {
        {ManifestText(Header(33, "code='2'"), itemA), 0, "本地低于最低客户端版本号要求 本地版本:1线上版本: 2"},
        {ManifestText(Header(31), itemA), 0, "Hall本地资源版本号大于线上资源版本号"},
        {ManifestText(Header(32), itemA + "<Item id='x' size='1' filename='b.txt'/>"), 1, "not a whole number"},
        {ManifestText(Header(32), itemA).substr(0, 150), 0, "malformed"},
        {"<Results><Result " + Header(32) + "/></Results>", 0, ""},
        {with("filepath='/../Tovrel/x'"), 0, "would lead out"},
        {with("filepath='/a\\..\\..\\x'"), 0, "would lead out"},
        {with("filepath='2/x'"), 0, "would lead out"},
        {with("filename='../x'"), 0, "would lead out"},
        {ManifestText("modulename='..' gameid='1' code='1' rescode='32'", itemA), 0, "would lead out"},
        {with("filepath='//./a.txt'"), 0, "/a.txt is listed twice"},
        {with("filename='android.xml'"), 0, "the manifest's own place"},
        {with("filepath='/android.xml/x.ab'"), 0, "the manifest's own place"},
        {with("filepath='/a.txt/x.ab'"), 0, "/a.txt is listed both as a file and as the folder of /a.txt/x.ab"},
        {ManifestText(Header(32), ItemText("/d.txt/./x.txt", "x") + ItemText("//d.txt", "d")), 0,
         "/d.txt is listed both"},
        {with(""), 0, "is not a name"},
    };
    for (const auto& [web, listed, line] : cases) {
        // Several cases in a row expect the same words, so a line left from the case before would
        // hide a missing one.
        ClearLog();
        hall.ModuleXmlEdit(web);
        EXPECT_TRUE(hall.verdict().isRefused) << web;
        EXPECT_EQ(hall.GetDiffFileCount(), listed) << web;
        EXPECT_THAT(Logged(), HasSubstr(line));
        hall.ReplacePersistentXml();
        EXPECT_EQ(hall.GetLocalXml(), ManifestText(Header(32)));
    }
    // An equal rescode passes, so the gate turns down lower ones only, and earlier refusals do not
    // stick.
    hall.ModuleXmlEdit(ManifestText(Header(32), itemA));
    EXPECT_FALSE(hall.verdict().isRefused);
}

TEST_F(Manifests, AWebManifestThatCouldNeverBeInstalledIsRefusedWhole) {
    const std::string installed = ManifestText(Header(32));
    const std::string art = "header, then art";
    data.Write("635/Hall/android.xml", installed);
    // Adds a second Items element after the first, to show that clashes are found across lists and
    // in either order.
    const auto twoLists = [&](const std::string& first, const std::string& second) {
        return ReplaceAll(ManifestText(Header(32), first), "</Items>", "</Items><Items>" + second + "</Items>");
    };
    const auto at = [](const std::string& path) {
        return fmt::format("<Item id='1' size='1' filename='b.ab' filemd5='X' filepath='{}'/>", path);
    };
    // The parts fit the file system; the whole does not.
    std::string deep;
    while (deep.size() < 4096) deep += "/" + std::string(200, 'd');
    const std::pair<std::string, const char*> cases[] = {
        {twoLists(ItemText("/dir", art), ItemText("/dir/y.ab", art)),
         "/dir is listed both as a file and as the folder"},
        {twoLists(ItemText("/dir/y.ab", art), ItemText("/dir", art)),
         "/dir is listed both as a file and as the folder"},
        {twoLists(itemA, ItemText("/a.txt", "other a")), "/a.txt is listed twice, with two contents"},
        {ReplaceAll(ManifestText(Header(32), itemA), "</Items>", "</Items><Result " + Header(33) + "/>"),
         "more than one header"},
        {ManifestText(Header(32), at("/dir/")), "names no file"},
        {ManifestText(Header(32), at("/b.ab/.")), "names no file"},
        {ManifestText(Header(32), at("/b.ab//")), "names no file"},
        {ManifestText(Header(32), at("/b.ab\\")), "names no file"},
        {ManifestText(Header(32), ItemText("/" + std::string(256, 'n') + ".ab", art)), "longer than"},
        {ManifestText(Header(32), ItemText(deep, art)), "longer than"},
        {ManifestText(Header(32), ItemText("/a&#10;b.ab", art)), "control character"},
        {ManifestText(Header(32), ItemText("/dir&#9;x/b.ab", art)), "control character"},
        {ManifestText(Header(32), ItemText("/.partial-2147483647-0", art)), "temporary"},
        {ManifestText(Header(32), ItemText("/.partial-x/b.ab", art)), "temporary"},
        {ManifestText(Header(32), ItemText("/dir\\.partial-x", art)), "temporary"},
        {ManifestText(Header(32), ItemText("/dir\\" + std::string(256, 'n') + "\\b.ab", art)), "longer than"},
    };
    for (const auto& [web, line] : cases) {
        ClearLog();
        hall.ModuleXmlEdit(web);
        EXPECT_TRUE(hall.verdict().isRefused) << web;
        EXPECT_EQ(hall.GetDiffFileCount(), 0) << web;
        EXPECT_THAT(Logged(), HasSubstr(line)) << web;
        hall.ReplacePersistentXml();
        EXPECT_EQ(hall.GetLocalXml(), installed);
    }

    // Names the file system takes, however odd, reach the server whole.
    hall.ModuleXmlEdit(ManifestText(Header(32), ItemText("/" + std::string(252, 'n') + ".ab", art) +
                                                    ItemText("/a#b?c%d e.ab", art) + ItemText("/partial-1-0", art)));
    // 252 letters and .ab make a name of 255 characters, which still passes. partial-1-0 has no
    // leading dot and so is not taken for a temporary name.
    EXPECT_FALSE(hall.verdict().isRefused);
    ASSERT_EQ(hall.GetDiffFileCount(), 3);
    // Left as they are, # and ? would end the path of an address and % would begin an escape.
    EXPECT_THAT(hall.GetDiffFile(1)->urlPath, testing::EndsWith("/Hall/a%23b%3Fc%25d%20e.ab"));
}

TEST_F(Manifests, TheHallsNumbersDecideWhetherAnUpdateIsForcedOrAutomatic) {
    const auto offer = [&](const std::string& attributes) {
        // The size is exactly 100 times 1024 times 1024 bytes, so the limits 101 and 100 test both
        // sides of the edge.
        hall.ModuleXmlEdit(ManifestText(Header(12, "code='1' " + attributes),
                                        "<Item id='1' size='104857600' filename='big' filemd5='X'/>"));
        return std::pair(manager.isForceUpdate(), manager.BoAutoLoad());
    };
    EXPECT_EQ(manager.GetHotFilesSize(), 0);
    data.Write("635/Hall/android.xml", ManifestText(Header(10)));
    EXPECT_EQ(offer("minupdaterescode='9'"), std::pair(true, false)) << "the main module is not installed";

    data.Write("635/Tovrel/android.xml", ManifestText(Header(1)));
    manager.GetXmlInfo("Tovrel").ModuleXmlEdit(ManifestText(Header(99)));
    // With 10 installed, a minimum of 9 leaves the update optional and one of 10 forces it. The
    // automatic download needs a size below the limit, so a limit of 100 is not enough. With
    // neither attribute the minimum becomes rescode 12 and the limit 0, which forces the update
    // and rules out the automatic one.
    EXPECT_EQ(offer("minupdaterescode='9' autodownloadsize='101'"), std::pair(false, true));
    EXPECT_EQ(offer("minupdaterescode='10' autodownloadsize='100'"), std::pair(true, false));
    EXPECT_EQ(offer(""), std::pair(true, false));
}

TEST_F(Manifests, TheSnapshotsAreThoseOfThePackagedRelease) {
    const auto expectCopyOf = [](const ManifestSnapshot& snapshot, const std::string& module) {
        const std::string text =
            runtime::files::Read(Built("sample/package/assets/635/android/" + module + "/android.xml"));
        const std::vector<manifest::Node> items = manifest::ItemsOf(manifest::Parse(text));
        EXPECT_EQ(snapshot.modulename, module);
        EXPECT_EQ(snapshot.timestamp, manifest::HeaderValue(text, "timestamp"));
        // A failed ASSERT leaves the lambda, not the test, so the second module is still compared.
        ASSERT_EQ(snapshot.items.size(), items.size());
        EXPECT_EQ(snapshot.items.back().fileMd5, items.back().Attribute("filemd5"));
        EXPECT_EQ(snapshot.items.back().filePath, "/" + snapshot.items.back().fileName);
    };
    expectCopyOf(XML_Hall(), "Hall");
    expectCopyOf(XML_Tovrel(), "Tovrel");
}

}  // namespace
