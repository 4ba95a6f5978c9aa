/*
 * Runs the built qxpack as a program of its own on a small tree of modules, and checks its files,
 * messages and exit status. The fixture writes a Hall module and the settings; each test may
 * change the sources before it packs them into a folder beside them. Where it can, a test lets
 * unzip and md5sum judge the output, so that the packer is not checked by its own code.
 */
#include <fmt/core.h>

#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "support/fixtures.h"
#include "support/process.h"

class Qxpack : public testing::Test {
protected:
    Qxpack() {
        folder.Write("settings.json", R"({"keys": {"resource": "HEADHEAD"}, "codePatch": {"fileName": "fix.patch"}})");
        folder.Write("src/Hall/module.json", R"({"main": true, "rescode": 7, "dependencies": {"Panel": ["Art"]}})");
        folder.Write("src/Hall/ScriptLua/LuaMain.lua", "return 1");
        folder.Write("src/Hall/bundles/Panel/Panel.json", "{}");
        folder.Write("src/Hall/bundles/Art/a.txt", "art");
        folder.Write("src/Hall/files/news/today.txt", "abc");
        folder.Write("src/Hall/CodePatch.lua", "abc");
    }

    // The time zone is set through env for that one run only, and the fixed timestamp keeps the
    // real time out of the output. The result carries the exit status, which the caller has to
    // check.
    Process::Result Pack(const char* form, const std::string& target, const char* zone = "UTC") const {
        return RunProgram({"env", std::string("TZ=") + zone, Built("qxpack"), "--modules", folder / "src", "--settings",
                           folder / "settings.json", "--timestamp", "1700000000", form, folder / target});
    }

    const TempFolder folder;
};

TEST_F(Qxpack, WritesWhatOtherToolsCanRead) {
    ASSERT_EQ(Pack("--release", "out").status, 0);
    // Drops the first 8 bytes, the length of HEADHEAD, so that unzip gets a plain archive.
    const std::string bundle = folder.Write("lua.zip", folder.Read("out/Hall/lua_hall.ab").substr(8));
    EXPECT_EQ(RunProgram({"unzip", "-p", bundle, "assets/temp/635/android/hall/scriptlua/luamain.lua"}).out,
              "return 1");
    EXPECT_EQ(folder.Read("out/Hall/fix.patch"), "HEADHEADabc");
    // The folder Art appears in lower case here, and lines end with a carriage return and a line
    // feed.
    EXPECT_THAT(folder.Read("out/Hall/dep.all"), AllOf(testing::StartsWith("ABDT\r\nart\r\nart.ab\r\nart.ab\r\n"),
                                                       HasSubstr("\r\n2\r\n1\r\nart.ab\r\n")));

    const std::string manifest = folder.Read("out/Hall/android.xml");
    // md5sum prints 32 lower-case digits before the file name, while the manifest has upper case.
    // The copy without the first 8 bytes is measured, so the manifest's digest does not cover
    // those.
    const std::string digest = runtime::ToUpper(RunProgram({"md5sum", bundle}).out.substr(0, 32));
    EXPECT_THAT(manifest,
                HasSubstr(fmt::format(R"(filename="lua_hall.ab" filemd5="{}" filepath="/lua_hall.ab")", digest)));
    // Size and digest are those of the three bytes "abc" in today.txt.
    EXPECT_THAT(
        manifest,
        HasSubstr(
            R"(size="3" filename="today.txt" filemd5="900150983CD24FB0D6963F7D28E17F72" filepath="/news/today.txt")"));
    // The 7 comes from Hall's module.json, the timestamp from the command line in Pack.
    EXPECT_THAT(manifest, AllOf(HasSubstr(R"(rescode="7")"), HasSubstr(R"(timestamp="1700000000")")));
}

TEST_F(Qxpack, TheSameInputGivesTheSameBytesAndBadInputIsNamed) {
    Pack("--package", "first");
    // Eight hours ahead of the first run, so a local time that slipped into the output would show
    // as a difference.
    Pack("--package", "second", "Asia/Shanghai");
    EXPECT_THAT(folder.Read("first/assets/635/android/unpack.xml"), HasSubstr(R"(id="Hall" ismainGame="True")"));
    for (const std::string& name : runtime::files::ListTree(folder / "first")) {
        EXPECT_EQ(folder.Read("first/" + name), folder.Read("second/" + name)) << name;
    }

    // A misspelt key must stop the run, and the message has to name both the file and the key.
    folder.Write("src/Hall/module.json", R"({"rescod": 7})");
    const auto run = Pack("--package", "third");
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, AllOf(HasSubstr("Hall/module.json"), HasSubstr("'rescod'")));
}

TEST_F(Qxpack, WarnsOfTheScriptsOfAnyModuleButTheHallAndTheMainOne) {
    // Hall no longer says that it is the main module and no other does, so the packer falls back
    // on Tovrel.
    folder.Write("src/Hall/module.json", R"({"dependencies": {"Panel": ["Art"]}})");
    folder.Write("src/Tovrel/ScriptLua/Game.lua", "return 1");
    folder.Write("src/Dice/ScriptLua/Game.lua", "return 1");
    // Cards has files but no scripts, so the exact text expected below does not name it.
    folder.Write("src/Cards/files/deck.txt", "deck");
    const auto tovrelIsMain = Pack("--release", "out");
    EXPECT_EQ(tovrelIsMain.status, 0);
    EXPECT_EQ(tovrelIsMain.err,
              "qxpack: warning: the scripts of Dice are packed, but the shell never loads them: it loads only those of "
              "Hall and Tovrel. Keep them under Hall/ScriptLua or Tovrel/ScriptLua\n");
    // The warning does not hold the scripts back: they are packed all the same.
    EXPECT_TRUE(runtime::files::IsFile(folder / "out/Dice/lua_dice.ab"));

    // Now that Dice claims to be the main module, it changes places with Tovrel in the warning.
    folder.Write("src/Dice/module.json", R"({"main": true})");
    EXPECT_THAT(
        Pack("--package", "package").err,
        testing::StartsWith("qxpack: warning: the scripts of Tovrel are packed, but the shell never loads them: "
                            "it loads only those of Hall and Dice."));
}
