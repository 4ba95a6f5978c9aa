#include "support/fixtures.h"
#include "support/process.h"

// The real program on the sample package.

TEST(Sample, RunsItsScriptsOverridesAMethodAndSwitchesModuleFromAFolderOrAZip) {
    const TempFolder folder;
    RunProgram({"env", "-C", Built("sample/package"), "zip", "-qr", folder / "package.zip", "."});
    const std::string play = folder.Write("play", "wait Hall\nwait Game\nwait Hall\nquit\n");

    for (const std::string& package : {Built("sample/package"), folder / "package.zip"}) {
        const TempFolder data;
        const auto run =
            RunProgram({Built("qxshell"), "--package", package, "--data", data.path(), "--headless", "--play", play});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "hall: started\nhall: back with a score of 3\n");
        EXPECT_THAT(run.err, HasSubstr("[Tovrel] game: started"));
    }
}
