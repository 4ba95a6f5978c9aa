/*
 * Exercises the hosts that run older modules from a textAsset.ab bundle and an android.xml file.
 * Loading spans several frames, so the tests start it, run frames until a log line or a note
 * appears, and then look at what was indexed or run. A host takes its scripts from the indexed
 * text assets, and a call requested too early waits for them. Named script environments are tested
 * apart from this, on the bare runtime.
 */
#include "core/config/game_path.h"
#include "core/shell_host.h"
#include "modules/legacy/lua_env_manager.h"
#include "modules/legacy/module_load_res.h"
#include "platform/sdk_mgr.h"
#include "support/fixtures.h"

using qxpack::Zip;

TEST_F(ShellTest, ModuleLoadResIndexesTheScriptsOfAPackagedModuleAndUnloadsItsBundle) {
    Boot();
    // With the update check on, the loader reads from the package, which is where the files below
    // are written.
    ShellHost::Get().isCheckUpdate() = true;
    package.Write("assets/635/android/Old/android.xml", "<Results/>");
    package.Write("assets/635/android/Old/textAsset.ab",
                  Zip({{"a/Util.lua", "first"}, {"b/Util.lua.txt", "second"}, {"Notes.txt", ""}}));
    const size_t bundles = runtime::AssetBundle::Loaded().size();
    auto& loader = Add<ModuleLoadRes>();
    int calls = 0;

    // A module without XML only logs, and its callback is not called; the single call counted
    // below belongs to "Old".
    loader.InitData("Absent", nullptr);
    loader.LoadRes([&] { ++calls; });
    RunUntil([&] { return CountLogged("本地没有对应模块的XMLAbsent") > 0; });
    loader.InitData("Old", nullptr);
    loader.LoadRes([&] { ++calls; });
    RunUntil([&] { return CountLogged("加载资源textAsset = 1") > 0; });

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loader.moudlexml, "<Results/>");
    // The bundle is unloaded once indexed, yet the texts stay readable. Both Util files get the
    // key "Util" and the later one wins, while Notes.txt has no .lua in its name and is not
    // indexed.
    EXPECT_EQ(runtime::AssetBundle::Loaded().size(), bundles);
    EXPECT_EQ(loader.GetTextAsset("Util")->text(), "second");
    EXPECT_EQ(ErrorOf([&] { loader.GetTextAsset("Notes"); }), "TextAsset不存在...Notes");
}

TEST_F(ShellTest, ModuleLoadResTakesThePackagedOrTheInstalledFolderByPlatform) {
    Boot();
    auto& loader = Add<ModuleLoadRes>();
    loader.InitData("Old", nullptr);
    const std::string packaged = QX::Framework::GamePath::GetStreamAssetPath("Old", true);
    const std::string installed = QX::Framework::GamePath::GetPersistentAssetPath("Old", true);
    // Platform, update check, store review, and whether the packaged folder is the one.
    const std::tuple<runtime::Platform, bool, bool, bool> cases[] = {
        {runtime::Platform::Android, false, false, false}, {runtime::Platform::Android, true, false, true},
        {runtime::Platform::Android, true, true, true},    {runtime::Platform::IOS, false, false, true},
        {runtime::Platform::IOS, true, false, false},      {runtime::Platform::IOS, true, true, true}};
    for (const auto& [platform, checksUpdate, inReview, fromPackage] : cases) {
        SetPlatform(platform);
        ShellHost::Get().isCheckUpdate() = checksUpdate;
        QX::Framework::SDKMgr::Instance().SDKFramework().SetInCheck(inReview);
        EXPECT_EQ(loader.ModulePath(), fromPackage ? packaged : installed)
            << static_cast<int>(platform) << checksUpdate << inReview;
    }
}

TEST_F(RuntimeTest, ADisposedNamedEnvironmentClosesAndIsNotHandedOutAgain) {
    auto& manager = Add<LuaEnvManager>();
    manager.ApplicationEvn("a")->Run("mark = 1", "test");
    // Asking for a name creates its environment if there is none, so a missing mark means a fresh
    // one. The check after Dispose("a") therefore opens another "a", which the Dispose without a
    // name has to close before the count can be 0.
    const auto isMarked = [&] { return !manager.ApplicationEvn("a")->Run("return mark", "test").at(0).IsNull(); };
    EXPECT_TRUE(isMarked());
    manager.Dispose("a");
    EXPECT_FALSE(isMarked());
    manager.Dispose();
    RunFrames();
    EXPECT_EQ(script::Environment::Count(), 0u);
}

class OldModule : public ShellTest {
protected:
    /// Starts a host on the installed module "MJ". `Note` collects what it is given.
    void Start(const std::string& bundle) {
        Boot();
        data.Write("635/MJ/android.xml", "<Results/>");
        data.Write("635/MJ/textAsset.ab", bundle);
        // Both SwitchExecut calls come before the scripts are loaded. Only the last is kept, so
        // "replaced" must not show up in the notes. The table's items become the arguments of
        // InitGame.
        Lua(R"(notes = {}
            function Note(...) notes[#notes + 1] = table.concat({...}, ",") end
            QX.GameLoop.luaLoadResourceDoneCallBack:SetEntryFunction(Note)
            host = Shell.OldGameItem() host:Init("MJ") host:InitLua()
            host:SwitchExecut({Note, "replaced"}) host:SwitchExecut({Note, "deferred"}))");
    }
    std::string Notes() { return Lua("return table.concat(notes, ' ')"); }
};

TEST_F(OldModule, RunsFromItsTextAssetsOnceTheyAreIndexed) {
    // Only the last part of a required name counts, whether dots or slashes divide it. The
    // parentheses around the second require cut it to one value, as Lua may return a second one
    // that would end up in the note.
    Start(Zip({{"Util.lua.txt", "return 'util'"}, {"LuaMain.lua", R"(local note
        function InitGame(...) note = ...; note(select(2, ...), require "Any.Folder.Util", (require "Any/Util")) end
        function awake() note("awake", select(2, pcall(require, "Absent")):match("TextAsset不存在...Absent")) end)"}}));
    EXPECT_EQ(Notes(), "");
    RunUntil([this] { return !Notes().empty(); });
    // The order is fixed: InitGame with the deferred arguments, the done callback with the XML,
    // then awake.
    EXPECT_EQ(Notes(), "deferred,util,util <Results/>,1 awake,TextAsset不存在...Absent");
    // With the scripts loaded, InitGame runs inside the call, so no frames are needed.
    Lua("notes = {} host:SwitchExecut({Note, 'at once'})");
    EXPECT_EQ(Notes(), "at once,util,util");
}

TEST_F(OldModule, RunsNothingFromABrokenBundle) {
    Start("not a bundle");
    RunUntil([this] { return CountLogged("textAsset.ab is not a bundle") > 0; });
    // Neither the module nor the done callback has run.
    EXPECT_EQ(Notes(), "");
}
