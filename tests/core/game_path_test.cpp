/*
 * Checks how web, installed, packaged and staging paths are composed, and how staged files replace
 * installed ones. The paths follow static settings read at the time of each call, so a test sets
 * those first. The file tests work in the data folder of the fixture.
 */
#include "core/config/game_path.h"

#include "core/config/constant.h"
#include "startup/lua_main.h"
#include "support/fixtures.h"

using namespace QX::Framework;

using Paths = ShellTest;

TEST_F(Paths, FollowTheSettingsOfTheMoment) {
    GamePath::m_szUrlCheck = "https://u/";
    GamePath::m_szOnLinefolder = "f/7";
    Constant::KIND_ID = 9;
    EXPECT_EQ(GamePath::GetWebFilePath("Hall", "/res/a.ab"), "https://u/9/f/7/Hall/res/a.ab");
    EXPECT_EQ(GamePath::GetPersistentXml("Hall"), data / "9/Hall/android.xml");
    EXPECT_EQ(GamePath::GetLocalXmlPathIn("Hall"),
              "jar:file://" + package.path() + "!/assets/9/android/Hall/android.xml");
    EXPECT_EQ(GamePath::GetTempFilePath("Hall", "a"), data / "TempPath//Hall/a");
}

TEST_F(Paths, ResourcesComeFromTheInstalledFolderOnlyWhenItHoldsABundle) {
    // The packaged path is taken first, as the fallback to compare with. Neither a text file nor a
    // bundle in a subfolder makes the installed folder count; a bundle directly inside it does,
    // unless the model is Local.
    const std::string packaged = GamePath::GetStreamAssetPath("Hall", false);
    data.Write("635/Hall/notes.txt", "");
    data.Write("635/Hall/deep/a.ab", "");
    EXPECT_EQ(GamePath::GetDeviceResPath("Hall", false), packaged);
    data.Write("635/Hall/a.ab", "");
    EXPECT_EQ(GamePath::GetDeviceResPath("Hall", false), data / "635/Hall/");
    LuaMain::Instance().gameModel = GameModel::Local;
    EXPECT_EQ(GamePath::GetDeviceResPath("Hall", false), packaged);
}

TEST_F(Paths, StagedFilesAreCopiedOverTheInstalledOnesAndNoNameLeadsOut) {
    data.Write("635/Hall/kept", "old");
    data.Write("635/Hall/sub/changed", "old");
    data.Write("TempPath/Hall/sub/changed", "new");
    GamePath::ReplaceCoachtoLocal("Hall", nullptr);
    GamePath::ReplaceCoachtoLocal("Absent", nullptr);
    GamePath::DeleteCoachFiles("Hall", false);
    // From the staging folder this name would lead to the installed files. The reads below show
    // that nothing was deleted there.
    EXPECT_THROW(GamePath::DeleteCoachFiles("../635", false), std::invalid_argument);
    EXPECT_EQ(data.Read("635/Hall/kept") + data.Read("635/Hall/sub/changed"), "oldnew");
    EXPECT_FALSE(data.Has("TempPath/Hall") || data.Has("635/Absent"));
}
