/*
 * Covers the bulk loader for packaged resources, its loading of single scripts and templates, and
 * the download cache beneath. The bulk load reads a version list and a manifest, and compares the
 * versions with what it stored before to decide between the cache and the package. Tests replace
 * packaged files between loads to see which copy was used, and count server requests for the same
 * purpose. Objects found stay registered by name across loads.
 */
#include "modules/legacy/res_load_mgr.h"

#include "modules/bundles/asset_bundle_manager.h"
#include "runtime/assets/bundle_cache.h"
#include "runtime/io/files.h"
#include "storage/settings/local_cache.h"
#include "support/fixtures.h"
#include "support/http_server.h"

using namespace runtime;
using qxpack::Zip;

class ResLoadMgrTest : public ShellTest {
protected:
    /// Checks the version list, and runs the bulk load that follows to its end.
    void LoadAll() {
        // The wait below ends at the first completion message, so one left from an earlier load
        // would end it at once.
        ClearLog();
        Lua("local loader = Shell.ResLoadMgr.instance loader:StartRoutine(loader:CheckFileList())");
        RunUntil([this] { return CountLogged("加载资源完毕") > 0; }, frameTime);
    }
};

TEST_F(ResLoadMgrTest, ARunStartsWithoutStaleBundles) {
    // The test keeps its own pointer, so the object can still be asked whether it was destroyed.
    const auto stale = AssetBundle::LoadFromMemory(Zip({{"a.txt", ""}}));
    QX::Framework::AssetBundleManager::MarkGlobalLoaded("stale.ab", stale.get());
    data.Write("BundleCache/stale", "");
    CreateHost();
    EXPECT_TRUE(stale->IsDestroyed());
    EXPECT_FALSE(QX::Framework::AssetBundleManager::IsGlobalLoaded("stale.ab"));
    EXPECT_FALSE(data.Has("BundleCache/stale"));
    // The limit is 500 * 1024 * 1024 bytes.
    EXPECT_EQ(BundleCache::limit, 524'288'000);
}

TEST_F(ResLoadMgrTest, TheBulkLoadUsesTheCacheUntilTheVersionListChanges) {
    Boot();
    Add<LocalCacheCtr>();
    package.Write("assets/resversion.ver", "v1\nprefab_a,12.5,AA\nshort,line\n");
    package.Write("assets/AResForAndroid", Zip({{"AssetBundleManifest.asset", R"({"class": "AssetBundleManifest",
        "bundles": ["prefab_a", "sounds", "../settings.json", "never"]})"}}));
    package.Write("assets/prefab_a", Zip({{"Door.json", "{}"}}));
    package.Write("assets/sounds", Zip({{"Bell.json", "{}"}}));
    LoadAll();
    const ResLoadMgr& loader = ResLoadMgr::instance();
    EXPECT_TRUE(loader.GetPrefab("Door") && !loader.GetPrefab("Bell"));
    // Four bundles are listed and two load: "../settings.json" is refused and "never" has no file.
    // Bell's bundle loads as well but yields no prefab.
    EXPECT_EQ(std::pair(loader.m_iResLoadedCount, loader.m_iResCount), std::pair(2, 4));
    EXPECT_THAT(Errors(), HasSubstr("'../settings.json' is not a name inside"));

    package.Write("assets/prefab_a", Zip({{"Gate.json", "{}"}}));
    // The package has changed but the list has not, so the cached copy under prefab_a_AA is used.
    // It brings Door again, which is reported as a duplicate, and Gate stays unknown.
    LoadAll();
    EXPECT_THAT(Logged(), HasSubstr("sLocalFileNames:prefab_a_AA,"));
    EXPECT_THAT(Logged(), HasSubstr("ResLoadMgr-> 资源未更新"));
    EXPECT_THAT(Errors(), HasSubstr("Error Exist keyName in s_gameobjResDty:Door"));
    EXPECT_FALSE(loader.GetPrefab("Gate"));

    package.Write("assets/resversion.ver", "v2\nprefab_a,13,BB\n");
    // The new version line and the code BB make the loader fetch the packaged file, and Gate
    // appears.
    LoadAll();
    EXPECT_TRUE(loader.GetPrefab("Gate"));

    // A name given twice or a path leading out of the folder raises an error, while a line with
    // too few fields, like "short,line" above, is skipped.
    EXPECT_THAT(LuaError(R"(Shell.ResLoadMgr.instance:ParseVersionFile("v\na,1,X\na,2,Y", {}))"), HasSubstr("twice"));
    EXPECT_THAT(LuaError(R"(Shell.ResLoadMgr.instance:ParseVersionFile("v\n../a,1,X", {}))"), HasSubstr("leads out"));
}

TEST_F(ResLoadMgrTest, ScriptsAndTemplatesComeFromFilesOfTheirOwnAndAreKept) {
    package.Write("resources/PrefabUI/Shop.json", "{}");
    Boot();
    package.Write("assets/Lua/Main.ab", Zip({{"Main.lua.txt", "return 'bundled'"}}));
    package.Write("assets/Lua/Other", Zip({{"Other.txt", "other"}}));
    package.Write("assets/Hut.prefab", Zip({{"Hut.json", "{}"}}));
    package.Write("Res/ScriptLua/Loose.lua", "loose");
    package.Write("assets/ResTypeConfig.txt", "low\r\nhigh\r\n");
    ResLoadMgr& loader = ResLoadMgr::instance();

    // Off Android the result is empty even though the bundle exists.
    EXPECT_EQ(loader.LoadLua("Main"), "");
    SetPlatform(Platform::Android);
    EXPECT_EQ(Lua("return load(Shell.ResLoadMgr.instance:LoadLua('Main'))()"), "bundled");
    // A loose script is not found by LoadLua until LoadLuaByFileStream has read it; the text is
    // then kept under its name and LoadLua returns it.
    EXPECT_THAT(ErrorOf([&] { loader.LoadLua("Loose"); }), HasSubstr("Loose.ab"));
    EXPECT_EQ(loader.LoadLuaByFileStream("Loose"), "loose");
    EXPECT_EQ(loader.LoadLua("Loose"), "loose");

    std::string got;
    // The callback runs only for scripts that are found, so "Absent" adds nothing between the two
    // texts and just logs an error.
    for (const char* name : {"Other", "Absent", "Other"})
        Await(loader.GetLuaFile(name, [&](const ResLoadMgr::Script& script) { got += script->text(); }));
    EXPECT_EQ(got, "otherother");
    EXPECT_THAT(Errors(), HasSubstr("文件加载出错：path:Absent,404"));

    Await(loader.LoadGameObjByWWW("Hut"));
    RunFrames();
    // The instance's name is cut back to "Shop" before the lookup, as the error for "Bank(Clone)"
    // below shows. The mode list loses its carriage returns and the empty last line.
    EXPECT_EQ(Lua(R"(local loader = Shell.ResLoadMgr.instance
        Shell.ResLoadMgr.s_luaUIFileNameDty.Shop = "ShopView"
        local shop = Runtime.SceneObject.Instantiate(loader:GetPrefabUIFromResources("Shop"))
        return loader:GetPrefab("Hut").name, loader:GetLuaUIFileName(shop.name), table.concat(Shell.ResUtil.Instance.fileModeTypes, "|"))"),
              "Hut ShopView low|high");
    EXPECT_THAT(ErrorOf([&] { loader.GetLuaUIFileName("Bank(Clone)"); }), HasSubstr("no value,uiName:Bank"));
}

TEST_F(RuntimeTest, TheBundleCacheKeepsRealBundlesByVersionAndWithinItsLimit) {
    const std::string bundle = Zip({{"a.txt", "text"}});
    std::atomic<int> requests = 0;
    const HttpServer server([&](const HttpServer::Request& request) {
        ++requests;
        return HttpServer::Reply{request.target == "/bad" ? "not a bundle" : bundle};
    });
    const auto loads = [&](const char* path, int version) {
        return !!Await(BundleCache::Load(server.Url(path), version)).bundle;
    };
    const auto cached = [&] { return files::List(data / "BundleCache"); };

    // The first load asks the server, the second comes from the cache, and the bad reply is a
    // second request that stores nothing.
    EXPECT_TRUE(loads("/a", 1) && loads("/a", 1) && !loads("/bad", 1));
    EXPECT_EQ(requests, 2);
    // Stops the test here if nothing was cached, since front() needs an entry.
    ASSERT_EQ(cached().size(), 1u);
    files::Replace(cached().front(), "damaged");
    // The damaged file is fetched again instead of failing, and version 2 is a separate request,
    // which makes 4.
    EXPECT_TRUE(loads("/a", 1) && loads("/a", 2));
    EXPECT_EQ(requests, 4);

    // Leaves room for two files of this size, so storing "/b" must not leave a third.
    BundleCache::limit = static_cast<int64_t>(2 * bundle.size());
    EXPECT_TRUE(loads("/b", 1));
    EXPECT_EQ(cached().size(), 2u);
}
