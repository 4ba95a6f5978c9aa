/*
 * Runs the built program as a process of its own and checks its status and error output for good
 * and bad command lines. The fixture writes a minimal package, and With puts a case's arguments
 * behind a base command that is complete without them. A case can therefore repeat an option of
 * the base, such as --package, and expects its later value to count.
 */
#include <algorithm>

#include "support/fixtures.h"
#include "support/process.h"

class CommandLine : public testing::Test {
protected:
    CommandLine() {
        folder.Write("app/settings.json", R"({"application": {"version": "1"}})");
        folder.Write("app/scenes/Start.json", R"({"objects": [{"name": "Stage"}]})");
    }

    std::vector<std::string> With(const std::vector<std::string>& more) const {
        std::vector<std::string> command{Built("qxshell"), "--package",     folder / "app",
                                         "--data",         folder / "data", "--headless"};
        command.insert(command.end(), more.begin(), more.end());
        return command;
    }

    const TempFolder folder;
};

TEST_F(CommandLine, TheProgramEndsWithZeroAfterItsFramesOrItsSteps) {
    EXPECT_EQ(RunProgram(With({"--frames", "10"})).status, 0);
    // The steps cover a comment and an empty line, which are skipped, then a wait for the object
    // that the fixture's scene contains. Write returns the path of the file, which serves as the
    // argument.
    EXPECT_EQ(RunProgram(With({"--play", folder.Write("play", "# a comment\n\nwait Stage\nquit\n")})).status, 0);
}

TEST_F(CommandLine, BadInputGivesOneLineThatNamesItAndNeverASecret) {
    // The table below is built whole before the first run, so each file needs a name of its own,
    // or later contents would replace earlier ones.
    int serial = 0;
    const auto file = [&](const std::string& content) {
        return folder.Write("input" + std::to_string(++serial), content);
    };
    // The settings can be parsed and the scene cannot, so the error has to come from the scene.
    folder.Write("broken/settings.json", "{}");
    folder.Write("broken/scenes/Start.json", "{");
    // Each message is a part of the expected line. The areas include near misses: a height of 751
    // is one more than the default screen's 750, and 91 + 2310 = 2401 is one more than 2400.
    // Numbers such as 1e3 are refused as well. The values with "hush" stand for things that must
    // not be printed, so their messages name only the key.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--platform", "amiga"}, "--platform"},
        {{"--screen", "100"}, "--screen"},
        {{"--safe-area", "0,0,1334"}, "--safe-area: '0,0,1334' is not an area such as 0,0,1334,750"},
        {{"--safe-area", "0,0,1334,0"}, "--safe-area: '0,0,1334,0' is not an area"},
        {{"--safe-area", "0,0,1e3,750"}, "--safe-area: '0,0,1e3,750' is not an area"},
        {{"--safe-area", "0,0,1334,751"}, "--safe-area: '0,0,1334,751' does not lie inside the 1334x750 screen"},
        {{"--safe-area", "-1,0,100,100"}, "--safe-area: '-1,0,100,100' does not lie inside"},
        {{"--safe-area", "0,91,1080,2310", "--screen", "1080x2400"}, "does not lie inside the 1080x2400 screen"},
        {{"--frames", "-1"}, "--frames: '-1' is not a count of frames"},
        {{"--frames", "x"}, "--frames: 'x' is not a count of frames"},
        {{"--fast"}, "--fast"},
        {{"--play", file("jump\n")}, ":1: 'jump' is not a step"},
        {{"--package", folder / "absent"}, "absent: no such package"},
        {{"--package", folder.path()}, "has no settings.json"},
        {{"--package", file("not a zip")}, "Not a zip archive"},
        {{"--package", folder / "broken"}, "scenes/Start.json: line 1"},
        {{"--settings", folder / "absent.json"}, "absent.json"},
        {{"--settings", file(R"({"update": {"tset": "http://a/"}})")}, "unknown key 'update.tset'"},
        {{"--settings", file(R"({"update": {"test": "http://a"}})")}, "'update.test' must be"},
        {{"--settings", file(R"({"update": "http://a/"})")}, "'update' must be"},
        {{"--settings", file(R"({"webService": {"appSecret": "hush-hush"}})")}, "'webService.appSecret' must be"},
        {{"--settings", file(R"({"codePatch": {"fileName": "../hush"}})")}, "'codePatch.fileName' must be"},
        {{"--settings", file(R"({"http": {"replyLimit": "64 MB"}})")}, "'http.replyLimit' must be"},
        {{"--settings", file(R"({"packetCipher": {"sendMap": ")" + std::string(512, '0') + "\"}}")},
         "'packetCipher.sendMap'"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto run = RunProgram(With(arguments));
        // Status 2 stands for bad input, where the runs above end with 0.
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_THAT(run.err, AllOf(HasSubstr(message), Not(HasSubstr("hush"))));
        // Exactly one line break means that no second message or trace follows the first.
        EXPECT_EQ(std::ranges::count(run.err, '\n'), 1) << run.err;
    }
}
