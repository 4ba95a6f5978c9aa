/*
 * Covers the settings storage: an INI parser that edits text in place, and caches that keep
 * enciphered or JSON values in files of the data folder. Changes to INI text collect in memory and
 * reach the disk on Close, while the caches write on each save. Many tests break a write with a
 * full disk, a bad key or a kill, and then check that the old values are still there. Others keep
 * names from leading outside the folder or onto files that the shell uses itself.
 */
#include <fmt/core.h>

#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "storage/settings/ini_parser.h"
#include "storage/settings/local_cache.h"
#include "support/fixtures.h"
#include "support/full_disk.h"
#include "support/process.h"

namespace {

using Ini = RuntimeTest;

TEST_F(Ini, RewriteChangesOnlyWhatWasChanged) {
    // New keys go to the end of their section in the order of their first write, so z, b, z gives
    // "z=3" before "b=2". When a key or section occurs twice, only the first one is changed. A
    // rewrite turns line ends into plain newlines and drops a byte order mark, and deleting a
    // section keeps its comment lines.
    const struct {
        const char *before, *change, *after;
    } cases[] = {
        {"", "w('a','k','v')", "\n[a]\nk=v\n"},
        {"\n[a]\nk=v\n", "w('a','z','1') w('a','b','2') w('a','z','3')", "\n[a]\nk=v\nz=3\nb=2\n\n"},
        {"[a]\r\nx=1\r\r[b]\nz=3", "w('a','y','2')", "[a]\nx=1\ny=2\n\n[b]\nz=3\n"},
        {"k=v\n [a] \nx = 1 \nx=2\n", "w('a','x','5') w('d','k','') w('c','k','v')",
         "k=v\n[a]\nx=5\nx=2\n\n[d]\nk=\n\n[c]\nk=v\n"},
        {"[a]\n;c\nx=1\n[b]\nz=3\n", "ini:SectionDelete('a')", ";c\n[b]\nz=3\n"},
        {"[a]\nx=1\n[a]\nx=2\ny=3\n", "w('a','n','1') ini:KeyDelete('a','n')", "[a]\nx=1\n[a]\nx=2\n"},
        {"[a]\nx=1\nx=2\n", "ini:KeyDelete('a','x') w('a','x','3')", "[a]\nx=3\nx=2\n"},
        {"[a]\nx=1\n[a]\ny=2\n", "ini:SectionDelete('a') w('a','y','3')", "[a]\ny=3\n\n[a]\ny=2\n"},
        {"[a]\n;k=1\n=2\n[]\n", "ini:KeyDelete('a',';k')", "[a]\n=2\n[]\n"},
        {"\xEF\xBB\xBF[a]\nx=1\n", "w('a','x','2')", "[a]\nx=2\n"},
        {" [a] \n x = 1", "ini:KeyDelete('a','y') ini:SectionDelete('b')", " [a] \n x = 1"},
        {"",
         "ini:WriteBoolValue('a','b',true) ini:WriteDoubleValue('a','d',0.1) ini:WriteByteValue('a','y','\\1\\255') "
         "ini:WriteDateTimeValue('a','t',Runtime.DateTime(2024,3,7,21,5))",
         "\n[a]\nb=1\nd=0.1\ny=01ff\nt=03/07/2024 21:05:00\n"},
    };
    Lua("ini = Shell.INIParser() function w(...) ini:WriteValue(...) end");
    for (const auto& [before, change, after] : cases) {
        // Close does the writing. When the change finds nothing to delete, the file keeps its
        // exact text, including the spaces and the missing last newline.
        Lua(std::string("ini:OpenByPath(...) ") + change + " ini:Close()", {data.Write("a.ini", before)});
        EXPECT_EQ(data.Read("a.ini"), after) << change;
    }
}

TEST_F(Ini, LargeTextIsRewrittenWholeAndStaysReadableAfterClose) {
    std::string keys;
    for (int key = 0; key < 20'000; ++key) keys += "k" + std::to_string(key) + "=v\n";
    INIParser parser;
    // The 20,000 keys come to 168,890 bytes, followed by 70,000 blank lines. The rewrite shrinks
    // those blank lines to one and puts the new key before it.
    parser.OpenByPath(data.Write("a.ini", "[a]\nx=1\n" + keys + std::string(70'000, '\n') + "[b]\n"));
    parser.KeyDelete("a", "x");
    parser.WriteValue("a", "y", "2");
    parser.Close();
    // Comparing inside EXPECT_TRUE keeps a failure from printing both of the huge texts.
    EXPECT_TRUE(data.Read("a.ini") == "[a]\n" + keys + "y=2\n\n[b]\n");
    EXPECT_EQ(parser.ReadStringValue("a", "k19999", ""), "v");
    EXPECT_EQ(parser.ReadStringValue("a", "y", ""), "2");
    EXPECT_FALSE(parser.IsKeyExists("a", "x"));
}

TEST_F(Ini, TypedReadsGiveTheDefaultForWhatDoesNotParse) {
    // Each text is placed after "k=" in section a, so "1\nk=2" makes a double key, whose first
    // value wins. Brackets or a trailing minus make a number negative: "(1.5e1)" is -15.
    // 3000000000 exceeds a 32-bit integer and gives the default. 9007199254740993 is one more than
    // 2^53 and would lose its last digit as a double. "41427" gives the bytes 41 and 42, and the
    // odd digit is dropped.
    const struct {
        const char *text, *read, *result;
    } cases[] = {
        {"1\nk=2", "ini:ReadStringValue('a','k','')", "1"},
        {"1\n[a]\nj=2", "ini:ReadStringValue('a','j','none')", "none"},
        {"True", "ini:ReadBoolValue('a','k',false) and 1 or 0", "0"},
        {"2", "ini:ReadBoolValue('a','k',false) and 1 or 0", "1"},
        {"1,000", "ini:ReadIntValue('a','k',7)", "1000"},
        {"(1.5e1)", "ini:ReadIntValue('a','k',7)", "-15"},
        {"1.5", "ini:ReadIntValue('a','k',7)", "7"},
        {"3000000000", "ini:ReadIntValue('a','k',7)", "7"},
        {"9007199254740993-", "ini:ReadLongValue('a','k',7)", "-9007199254740993"},
        {"NaN", "ini:ReadLongValue('a','k',7)", "7"},
        {"1,234.5", "ini:ReadDoubleValue('a','k',7)", "1234.5"},
        {"41427", "ini:ReadByteValue('a','k','d')", "AB"},
        {"4x", "ini:ReadByteValue('a','k','d')", "d"},
        {"03/07/2024 21:05:00", "ini:ReadDateTimeValue('a','k',Runtime.DateTime(9,1,1)):Format('yyyy-MM-dd HH')",
         "2024-03-07 21"},
        {"02/30/2024", "ini:ReadDateTimeValue('a','k',Runtime.DateTime(9,1,1)).year", "9"},
    };
    for (const auto& [text, read, result] : cases)
        EXPECT_EQ(
            Lua(std::string("ini = Shell.INIParser() ini:OpenFromString('[a]\\nk=' .. ...) return ") + read, {text}),
            result)
            << text;
}

TEST_F(Ini, FailedWriteKeepsTheFileAndTheChanges) {
    INIParser parser;
    parser.OpenByPath(data.Write("a.ini", "[a]\nx=1\n"));
    parser.WriteValue("a", "x", "2");
    // A line break inside a value or a section name would add lines of its own to the file, so it
    // is refused, and the pending x=2 stays.
    EXPECT_ANY_THROW(parser.WriteValue("a", "x", "3\n[b]"));
    EXPECT_ANY_THROW(parser.WriteValue("a\r", "x", "3"));
    EXPECT_ANY_THROW(parser.OpenByPath(data / "missing/b.ini"));
    // The change also outlives the failed open above and this failed Close, which is why the
    // second Close can still write it.
    EXPECT_ANY_THROW((FullDisk(), parser.Close()));
    EXPECT_EQ(data.Read("a.ini"), "[a]\nx=1\n");
    parser.Close();
    EXPECT_EQ(data.Read("a.ini"), "[a]\nx=2\n");
}

TEST_F(Ini, AssetStandsInUntilItsFileExists) {
    runtime::TextAsset asset("[a]\nx=1\n");
    asset.SetName("/game.ini");
    INIParser parser;
    // The first pass finds no file and reads 1 from the asset, then saves 2. The second pass reads
    // 2 from that file, although the asset still says 1.
    for (const int expected : {1, 2}) {
        parser.OpenByTextAsset(&asset);
        EXPECT_EQ(parser.ReadIntValue("a", "x", 0), expected);
        parser.WriteIntValue("a", "x", 2);
        parser.Close();
    }
    // A null asset sets the error number instead of throwing.
    parser.OpenByTextAsset(nullptr);
    EXPECT_EQ(parser.error, 1);
}

TEST_F(Ini, AnAssetsFileLiesInTheDataFolderUnderItsNameAndANameThatLeavesIsRefused) {
    INIParser parser;
    runtime::TextAsset asset("[a]\nx=1\n");
    asset.SetName("game");
    parser.OpenByTextAsset(&asset);
    parser.WriteIntValue("a", "x", 2);
    parser.Close();
    EXPECT_EQ(data.Read("game"), "[a]\nx=2\n");

    // Backslashes count as separators here, and a leading slash does not make the name absolute.
    // An empty name would stand for the data folder itself.
    for (const char* name : {"/../../x.ini", "a\\..\\..\\x.ini", ""}) {
        asset.SetName(name);
        EXPECT_THAT(ErrorOf([&] { parser.OpenByTextAsset(&asset); }), HasSubstr("inside")) << name;
    }
    // A refused open leaves the parser without a file.
    EXPECT_EQ(parser.FileName(), std::nullopt);
}

TEST_F(Ini, AnAssetsNameNeverReachesTheShellsOwnFiles) {
    data.Write("preferences.json", R"({"level": 3})");
    INIParser parser;
    runtime::TextAsset asset("[a]\nx=1\n");
    for (const char* name : {"preferences.json", "635/Hall/android.xml", "/TempPath/Hall", "Install\\journal", "Log",
                             "BundleCache/x", "DynamicAtlas/DynamicAtlas.png", ".partial-1-0"}) {
        asset.SetName(name);
        EXPECT_THAT(ErrorOf([&] { parser.OpenByTextAsset(&asset); }), HasSubstr("the shell's own")) << name;
        // After the refusal, a write and Close must not create anything; the listing below finds
        // only the file that was there before.
        parser.WriteIntValue("a", "x", 2);
        parser.Close();
    }
    EXPECT_EQ(data.Read("preferences.json"), R"({"level": 3})");
    EXPECT_THAT(runtime::files::ListTree(data.path()), ElementsAre("preferences.json"));
    // The base name of the cache files goes through the same check, since it becomes the start of
    // a file name.
    EXPECT_THAT(LuaError("Shell.LocalCacheLuaCtr.SetFileBaseName('TempPath/x')"), HasSubstr("leaves free"));
}

TEST_F(Ini, APatchOnTheKeyTableAnswersEveryRead) {
    INIParser parser;
    parser.OpenByPath(data.Write("a.ini", "[a]\nx=1\ny=2\n"));
    // For keys other than x the function gives back nil, which means not found, so y reads as its
    // default although the file holds it. Setting the patch to nil further down brings the
    // built-in lookup back.
    Lua(R"(Shell.Override("ini.KeyLines", "Find", function(self, key)
        if key == "x" then return string.rep("patched", 8) end
    end))");
    // Longer than a short string, so that a value the table does not hold shows as garbage.
    std::string patched;
    for (int i = 0; i < 8; ++i) patched += "patched";
    EXPECT_EQ(parser.ReadStringValue("a", "x", ""), patched);
    EXPECT_EQ(parser.ReadStringValue("a", "y", "none"), "none");
    Lua(R"(Shell.Override("ini.KeyLines", "Find", nil))");
    EXPECT_EQ(parser.ReadStringValue("a", "y", "none"), "2");
}

struct SettingsCache : RuntimeTest {
    LocalCacheLuaCtr& cache = Add<LocalCacheLuaCtr>();
};

TEST_F(SettingsCache, FileHoldsWhatAnotherProgramEnciphers) {
    // The key has the eight bytes that DES needs. OpenSSL 3 keeps DES in its legacy provider, and
    // naming one provider stops the default from loading by itself, so both are named.
    const auto des = RunProgram(
        {"openssl", "enc", "-des-ecb", "-provider", "legacy", "-provider", "default", "-K", runtime::ToHex("sample-c")},
        "1");
    Lua("Shell.LocalCacheLuaCtr.instance:SaveToPrefs(0, 100000, '1')");
    EXPECT_EQ(data.Read("LocalCacheLua_0"), "\n[section_1]\nkey_100000=" + runtime::ToHex(des.out) + "\n");
    cache.SaveToFile(4, "1", true, true);
    // The second save replaces the content: the file then holds the ciphertext once, not twice.
    cache.SaveToFile(4, "1", true, true);
    EXPECT_EQ(data.Read("LocalCacheLua_4"), runtime::ToHex(des.out));
    EXPECT_EQ(cache.ReadFile(4), "1");
}

TEST_F(SettingsCache, ScriptsReadByNumberOrText) {
    // A key may be a number or its text, but a file number given as text finds nothing. For a
    // missing key, ReadPrefs gives an empty string even with a third argument, while
    // ReadIntFromPrefs gives its default, 3. Reading a boolean ignores case and outer spaces, and
    // "12" is not true.
    EXPECT_EQ(Lua(R"(local c = Shell.LocalCacheLuaCtr.instance
        c:SaveToPrefs(0, 7, "12") c:SaveToPrefs(0, 8, " tRue") c:SaveToPrefs(0, 9, "2.5")
        return table.concat({c:ReadPrefs(0, 7), c:ReadPrefs(0, "7"), c:ReadPrefs("0", 7), c:ReadPrefs(0, 1, "0"),
            c:ReadIntFromPrefs(0, 7), c:ReadIntFromPrefs(0, 1, 3), c:ReadFloatFromPrefs(0, 9),
            tostring(c:ReadBoolFromPrefs(0, 8)), tostring(c:ReadBoolFromPrefs(0, 7)),
            tostring(c:IsKeyExistPrefs(0, 7)), tostring(c:IsKeyExistPrefs(5, 7))}, "|"))"),
              "12|12|||12|3|2.5|true|false|true|false");
    EXPECT_EQ(data.Read("LocalCacheLua_5"), "");
}

TEST_F(SettingsCache, APrefixThatWouldLeaveTheDataFolderIsRefused) {
    for (const char* prefix : {"../x_", "a/../../x_", "..\\x_"}) {
        // Lua's long brackets take the backslash literally, so the prefix arrives unchanged.
        EXPECT_THAT(LuaError(fmt::format("Shell.LocalCacheLuaCtr.SetFileBaseName([[{}]])", prefix)),
                    HasSubstr("inside"))
            << prefix;
    }
    // Two dots at the start of a longer name are not a step upwards, so this prefix is accepted.
    Lua("Shell.LocalCacheLuaCtr.SetFileBaseName('..Mine_')");
    cache.SaveToPrefs(0, 1, "kept");
    cache.SaveToFile(1, "kept");
    EXPECT_TRUE(data.Has("..Mine_0") && data.Has("..Mine_1"));
}

TEST_F(SettingsCache, FailuresLeaveTheStoredValue) {
    cache.SaveToPrefs(0, 1, "kept");
    cache.SaveToFile(1, "kept");
    // A DES key must have eight bytes and this one has five. Saves are then logged and dropped,
    // and stored values read as empty until the right key is back.
    LocalCacheLuaCtr::SetEncryptKey("short", CipherMode::ECB, PaddingMode::PKCS7);
    cache.SaveToPrefs(0, 1, "lost");
    cache.SaveToFile(1, "");
    EXPECT_EQ(CountLogged("cannot be enciphered"), 2);
    EXPECT_EQ(cache.ReadPrefs(0, 1), "");

    LocalCacheLuaCtr::SetEncryptKey("sample-c", CipherMode::ECB, PaddingMode::PKCS7);
    // The save through a second component throws, and the value read further down shows that it
    // changed nothing.
    EXPECT_ANY_THROW(Add<LocalCacheLuaCtr>().SaveToPrefs(0, 1, "lost"));
    // FullDisk lives until the lambda ends, so the read also happens while the disk is full. An
    // empty error would mean that the save went through, and gives "saved".
    const std::string stillFull = [&] {
        const FullDisk full;
        return ErrorOf([&] { cache.SaveToPrefs(0, 1, "lost"); }).empty() ? "saved" : cache.ReadPrefs(0, 1);
    }();
    EXPECT_EQ(stillFull, "kept");
    EXPECT_EQ(cache.ReadFile(1), "kept");
}

TEST_F(SettingsCache, KillInTheMiddleOfASaveLeavesTheOldValues) {
    cache.SaveToPrefs(0, 1, "old");
    const auto dieWhileWriting = [&] {
        const FullDisk full;
        // SIGXFSZ arrives when a write passes the file size limit. Turning it into SIGKILL ends
        // the process in mid-write with no chance to clean up. The handler is set after FullDisk,
        // so it is the one in force during the save.
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        cache.SaveToPrefs(0, 1, "new");
    };
    // The statement runs in a child process, so the kill spares the test itself, which can then
    // read the value.
    EXPECT_EXIT(dieWhileWriting(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(cache.ReadPrefs(0, 1), "old");
}

TEST_F(SettingsCache, VersionNotesKeepTheFiveHighest) {
    constexpr auto file = LocalCacheCtr::EmFileType::ClientVersion;
    auto& first = Add<LocalCacheCtr>();
    // Of the seven versions, 1 and 2 drop out and 7 to 3 remain, highest first. Saving 6 again
    // replaces its news instead of adding an entry, and LocalVersion is the version saved last,
    // not the highest.
    for (const int version : {1, 2, 3, 7, 4, 5, 6}) first.SaveClientVersion(version, "a");
    first.SaveClientVersion(6, "b");
    EXPECT_EQ(first.ReadFile(file),
              R"({"LocalVersion":6,"DataList":[{"Version":7,"News":"a"},{"Version":6,"News":"b"},)"
              R"({"Version":5,"News":"a"},{"Version":4,"News":"a"},{"Version":3,"News":"a"}]})");
    first.DestroyImmediate();

    auto& second = Add<LocalCacheCtr>();
    // The first cache is gone by now, so this entry has to come from the file.
    EXPECT_EQ(second.ReadClientVersion().DataList.value().at(1).News, "b");
    second.SaveToFile(file, "{damaged");
    second.DestroyImmediate();
    // Damaged JSON reads as notes without a list, and no exception is thrown.
    EXPECT_FALSE(Add<LocalCacheCtr>().ReadClientVersion().DataList);
    EXPECT_TRUE(data.Has("Local_3"));
}

}  // namespace
