/*
 * Loads bundles through Lua and checks their order, counting, sharing, failure and unloading.
 * Note(name) makes a handler that keeps the record in got[name], and Settle returns the answers in
 * the order they came: a bare name for a record with a bundle, ":empty" for a record without one
 * and ":nil" for no record. "hall" is the manager of the module Hall, whose files and "dep.all"
 * index lie under 635/Hall. Loads move on only as frames run, so a result is read after Settle or
 * RunFrames.
 */
#include "bundle_fixture.h"
#include "modules/bundles/mobile_asset_bundle_loader.h"
#include "runtime/loop/time.h"

using namespace QX::Framework;
using runtime::AssetBundle;

namespace {

// A record of type 4 with one dependency, in the eight lines that the index reader expects.
std::string IndexRecord(const std::string& name, const std::string& dependency) {
    return "debug\r\n" + name + "\r\n" + name + "\r\nH\r\n4\r\n1\r\n" + dependency + "\r\n-\r\n";
}

}  // namespace

TEST_F(BundleTest, DependenciesLoadOnceAndFirstAndAreCounted) {
    Install(TextBundles({"panel", "menu", "art", "font"}, R"("panel": ["art", "font"], "menu": ["art"])"));
    // "Panel", "panel.ab" and "panel" all name one bundle, which is asked for twice here.
    Settle(R"(
        hall.onProgress = function(p) last = p.complete .. "/" .. p.total end
        hall:Load("Panel", function(info) texts = info:GetDepsAllObjects(Runtime.TextAsset) end)
        hall:Load("panel.ab", Note("panel"))
        hall:Load("menu", Note("menu")))");

    // Progress ends at 2/2, though four files load: it counts the bundles asked for and not their
    // dependencies.
    EXPECT_EQ(Lua("return texts[1].text, texts[2].text, got.panel.mainObject.text, last"),
              "text of art text of font text of panel 2/2");
    // Both panel and menu hold art, while panel alone holds font.
    EXPECT_EQ(Lua("return hall:GetBundleInfo('art').refCount, hall:GetBundleInfo('font').refCount"), "2 1");
    EXPECT_EQ(CountLogged("LoadFromPackage success"), 4);

    // Even for a loaded bundle the handler waits for a frame and never runs inside Load, so
    // callers can finish their own setup first.
    EXPECT_EQ(Lua("notes = {} hall:Load('panel', Note('again')) return #notes"), "0");
    RunFrames();
    EXPECT_EQ(Lua("return got.again == got.panel, hall.isCurrentLoading"), "true false");
    // Removing panel gives back its hold on art, which leaves menu's.
    EXPECT_EQ(Lua("hall:RemoveBundle('panel') return hall:GetBundleInfo('art').refCount"), "1");
    EXPECT_EQ(Errors(), "");
}

TEST_F(BundleTest, SlotsGoByPriorityAndThenByAge) {
    Install(TextBundles(NumberedNames(150), R"("b149": ["b150"])"));
    // b149 has the highest priority but must wait for b150, so b150 inherits the 5 and starts
    // first; b148 follows with 1, then the rest by age. b147 is asked for again at 5 and then at
    // none, and gains no place by it. The override notes each start.
    Lua(R"(
        for i = 1, 147 do hall:Load("b" .. i, Note(i)) end
        hall:Load("b148", 1, Note(148))
        hall:Load("b149", 5, Note(149))
        hall:Load("b147", 5) hall:Load("b147")
        started = {}
        Shell.Override("QX.Framework.AssetBundleManager", "MarkGlobalLoading", function(name)
            started[#started + 1] = name
        end))");
    RunFrames();
    // 100 of the 150 start at once, which is the number of slots.
    EXPECT_EQ(Lua("return #started, table.concat(started, ' ', 1, 4)"), "100 b150.ab b148.ab b1.ab b2.ab");
    Settle("");
    // b150 was loaded only as a dependency and has no handler, hence 149 answers.
    EXPECT_EQ(Lua("return #started, #got"), "150 149");
}

TEST_F(BundleTest, ADependencyThatFailsAtOnceNeitherStopsNorHurriesItsDependent) {
    Install(TextBundles({"panel", "art"}, R"("panel": ["unknown", "art"])"));
    // The override notes loaders and starts none, so art stays unfinished. panel must then stay
    // out of the queue, although its other dependency has already failed.
    Lua(R"(queued = {}
        Shell.Override("QX.Framework.AssetBundleManager", "Enqueue", function(_, loader)
            queued[#queued + 1] = loader.bundleName
        end)
        hall:Load("panel"))");
    RunFrames(3);
    EXPECT_EQ(Lua("return table.concat(queued, ' ')"), "art.ab");
    EXPECT_EQ(CountLogged("Cant load AB : unknown.ab"), 1);

    // nil takes the override away. RemoveAll drops the request that can no longer finish, so that
    // the new one starts afresh.
    EXPECT_EQ(Settle(R"(Shell.Override("QX.Framework.AssetBundleManager", "Enqueue", nil)
        hall:RemoveAll() hall:Load("panel", Note("panel")))"),
              "panel");
    EXPECT_EQ(CountLogged("LoadFromPackage success"), 2);
    // The unknown dependency leaves no gap in the record's list.
    EXPECT_EQ(Lua("return #got.panel:GetDepInfo()"), "1");
}

TEST_F(BundleTest, RequestsThatCannotBeMetEndAndDoNotWait) {
    // a and b need each other, self needs itself, and user stands outside the cycle but depends on
    // it.
    Install(TextBundles({"a", "b", "self", "user", "ok"},
                        R"("a": ["b"], "b": ["ok", "a"], "self": ["self"], "user": ["a"])"));
    EXPECT_EQ(Settle("hall:Load('unknown', Note('unknown'))"), "unknown:nil");
    EXPECT_EQ(CountLogged("Cant load AB : unknown.ab"), 1);
    // A name with this ending is turned away by Load itself, and its handler is not called.
    EXPECT_EQ(Settle("assert(hall:Load('proto.pb', Note('pb')) == nil)"), "");
    EXPECT_EQ(Settle("Manager('NoIndex'):Load('unknown', Note('bare'))"), "bare:nil");
    EXPECT_THAT(Errors(), HasSubstr("dep.all not exist!"));

    // Each member of a cycle is answered with nil; waiting for one another, they would never end.
    EXPECT_EQ(Settle("hall:Load('a', Note('a')) hall:Load('b', Note('b')) hall:Load('self', Note('self'))"),
              "self:nil b:nil a:nil");
    EXPECT_THAT(Errors(), HasSubstr("cycle a.ab -> b.ab -> a.ab"));
    // user still loads, since a failed dependency does not fail its dependent.
    EXPECT_EQ(Settle("hall:Load('a', Note('a')) hall:Load('user', Note('user'))"), "a:nil user");
}

TEST_F(BundleTest, ABrokenFileGivesARecordWithoutABundleAndIsReadAgainNextTime) {
    Install(TextBundles({"a"}));
    const std::string good = data.Read("635/Hall/a.ab");
    // The contents are cut ever later: nothing at all, less than the 8 bytes of the header, the
    // header alone, and half of the file, which decrypts to a ZIP's "PK" but is no whole archive.
    const std::pair<std::string, const char*> cases[] = {{"", "AssetBundle文件为空"},
                                                         {"abc", "AssetBundle解密异常"},
                                                         {good.substr(0, 8), "解密后为空"},
                                                         {good.substr(0, good.size() / 2), "解密后数据头部: PK"}};
    for (const auto& [content, complaint] : cases) {
        data.Write("635/Hall/a.ab", content);
        EXPECT_EQ(Settle("hall:Load('a', Note('a'))"), "a:empty");
        EXPECT_THAT(Errors(), HasSubstr(complaint));
        // A mark left behind would make the file look as if it were still loading.
        EXPECT_FALSE(AssetBundleManager::IsGlobalLoading("a.ab"));
    }
    runtime::files::Remove(data / "635/Hall/a.ab");
    EXPECT_EQ(Settle("hall:Load('a', Note('a'))"), "a:empty");

    // Asking the empty record for its main object gives nil but starts a new load, so after
    // settling the same record has it without another call of Load.
    data.Write("635/Hall/a.ab", good);
    EXPECT_EQ(Settle("assert(got.a.mainObject == nil)"), "");
    EXPECT_EQ(Lua("return got.a.mainObject.text"), "text of a");
}

TEST_F(BundleTest, ModulesShareOneLoadOfAFileAndFallBackOnTheHall) {
    qxpack::Files sources = TextBundles({"both", "lent", "held"});
    // "both" is now in each module, while "lent" and "held" are in the hall only.
    sources["MJ/bundles/both/own.txt"] = "";
    Install(sources);
    Settle("game = Manager('MJ') hall:Load('both', Note('hall')) game:Load('both', Note('game'))");
    // Each module has a record of its own, but the two share the bundle.
    EXPECT_EQ(Lua("return got.hall ~= got.game, got.hall.bundle == got.game.bundle"), "true true");
    EXPECT_EQ(CountLogged("LoadFromPackage success"), 1);

    // Unloading through one module takes the bundle from the other's record as well, and the game
    // must load it again.
    EXPECT_EQ(Lua("hall:RemoveBundle('both') return got.game.bundle == nil"), "true");
    EXPECT_EQ(Settle("game:Load('both', Note('again'))"), "again");
    EXPECT_EQ(Settle("game:Load('lent', Note('lent'))"), "lent");
    // The hall already has "held" loaded, so the game's request for it ends in a record without a
    // bundle.
    Settle("hall:Load('held')");
    EXPECT_EQ(Lua("return game:CheckAndResolveConflict('held'), game:CheckAndResolveConflict('none')"), "true false");
    EXPECT_EQ(Settle("game:Load('held', Note('held'))"), "held:empty");

    // A name with a prefix looks for its fallbacks under the same prefix, so managers for A/Hall
    // and A/Tovrel come into being.
    Settle("Manager('A/B'):Load('lent')");
    EXPECT_EQ(Lua("local all = QX.GameTypesMgr.GetAllBundleManagers() return all['A/Hall'].moduleName, "
                  "all['A/Tovrel'].moduleName"),
              "A/Hall A/Tovrel");
}

TEST_F(BundleTest, EveryNameOfABundleLeadsToOneLoader) {
    Install(TextBundles({"big", "small"}));
    // The copy lies in a subfolder, so its full name and its short name differ.
    data.Write("635/Hall/ui/panel.ab", data.Read("635/Hall/big.ab"));
    data.Write("635/Hall/dep.all",
               data.Read("635/Hall/dep.all") + "p\r\nui/panel.ab\r\npanel.ab\r\nH\r\n4\r\n0\r\n-\r\n");
    // Init reads the index again, now with the added record. The lowResFiles entry sends "big" to
    // "small".
    Settle(R"(hall:Init("Hall")
        Shell.LuaMain.Instance().lowResFiles["big"] = "small"
        hall:Load("BIG", Note("big")) hall:Load("Panel", Note("short")) hall:Load("ui/panel", Note("full")))");
    // IsInClude accepts a short name, while isExists does not find the bundle by it.
    EXPECT_EQ(
        Lua("return got.big.bundleName, got.short == got.full, hall:IsInClude('Panel'), hall:isExists('panel.ab')"),
        "small.ab true true false");

    // A forced reload gives a new record and destroys the old one's objects, so reading the old
    // text raises an error.
    EXPECT_EQ(
        Settle("text = got.full.mainObject hall:ForceReloadBundle('ui/panel.ab') hall:Load('panel', Note('new'))"),
        "new");
    EXPECT_EQ(Lua("return got.new ~= got.full, (pcall(function() return text.text end))"), "true false");
}

TEST_F(BundleTest, AnIndexMaySpellItsNamesInAnyCase) {
    Install(TextBundles({"panel", "art"}));
    data.Write("635/MJ/panel.ab", data.Read("635/Hall/panel.ab"));
    data.Write("635/MJ/Art.ab", data.Read("635/Hall/art.ab"));
    // The file's name keeps its capital on disk, so the loader has to open it as the index spells
    // it, although the lookup ignores case.
    data.Write("635/MJ/dep.all", "ABDT\r\n" + IndexRecord("panel.ab", "Art.ab") + IndexRecord("Art.ab", "none.ab"));
    Settle("game = Manager('MJ') game:Load('panel', Note('panel'))");
    EXPECT_EQ(Lua("return got.panel:GetDepInfo()[1].mainObject.text, #game.depInfoReader.infoMap"), "text of art 2");
    // The mark must be cleared under the same spelling that set it.
    EXPECT_EQ(Lua("game:RemoveBundle('Art') return Bundles.IsGlobalLoaded('Art.ab')"), "false");
}

TEST_F(BundleTest, AnEndlessChainOfDependenciesIsCutOff) {
    Install({});
    const auto name = [](int number) { return "b" + std::to_string(number) + ".ab"; };
    std::string index = "ABDT\r\n";
    // Each bundle needs the next one, so resolving b0 would go 50,000 steps deep without a limit.
    for (int number = 0; number < 50'000; ++number) index += IndexRecord(name(number), name(number + 1));
    data.Write("635/MJ/dep.all", index);
    Lua("Shell.Override('QX.Framework.AssetBundleManager', 'Enqueue', function() end) Manager('MJ'):Load('b0')");
    RunFrames(2);
    EXPECT_THAT(Errors(), HasSubstr("too long a chain"));
}

TEST_F(BundleTest, AllObjectsOfAClassGoByExtension) {
    Install({{"Hall/bundles/a/Door.json", "{}"}, {"Hall/bundles/a/note.txt", ""}});
    Settle("hall:Load('a', Note('a'))");
    // The .json file counts as a scene object and the .txt file as a text, one of each.
    EXPECT_EQ(Lua("return #got.a:GetAllObjects(Runtime.TextAsset), #got.a:GetAllObjects(Runtime.SceneObject)"), "1 1");
}

TEST_F(BundleTest, ABundleLoadsAgainAfterAScriptHasSetOnUnloaded) {
    Install(TextBundles({"a"}));
    // A script may replace onUnloaded, so the manager must forget the record without relying on
    // it. The handler sees the record when its bundle is already gone.
    Settle("hall:Load('a', function(info) info.onUnloaded = Note('unloaded') end)");
    EXPECT_EQ(Settle("hall:RemoveBundle('a') hall:Load('a', Note('again'))"), "unloaded:empty again");
}

TEST_F(BundleTest, ARecordIsUnusedOnceNothingHasHeldItForItsLifeTime) {
    Install({{"Hall/bundles/door/Door.json", R"({"children": [{"name": "Knob"}]})"}, {"Hall/bundles/a/a.txt", ""}});
    Settle("hall:Load('door', Note('door')) hall:Load('a', Note('a'))");
    // The record becomes unused after one second: not yet at 0.9, but at 1.1.
    Lua("door = got.door door.minLifeTime = 1");
    RunSeconds(0.9);
    EXPECT_EQ(Lua("return door.isUnused"), "false");
    RunSeconds(0.2);
    EXPECT_EQ(Lua("return door.isUnused, got.a:Instantiate() == nil"), "true true");

    // Each pair is a way to hold the record and the call that ends it. One Release(o) undoes both
    // Retain(o) and Require on o's transform, since they have the same owner. An instance holds
    // the record until it is destroyed.
    const std::pair<const char*, const char*> holds[] = {
        {"door:Retain()", "door:Release()"},
        {"door:SetLockState(true)", "door:SetLockState(false)"},
        {"o = Runtime.SceneObject('O') door:Retain(o) door:Require(o.transform, true)", "door:Release(o)"},
        {"o = door:Instantiate(Runtime.Vector3(1, 2, 3), Runtime.Quaternion(), false)"
         "assert(o.name == 'Door' and o.transform:Find('Knob').position.y == 2 and not o.activeSelf)",
         "o:Destroy()"}};
    for (const auto& [hold, release] : holds) {
        EXPECT_EQ(Lua(std::string(hold) + " return door.isUnused"), "false") << hold;
        Lua(release);
        // Destroy takes effect only as frames run.
        RunFrames();
        EXPECT_EQ(Lua("return door.isUnused"), "true") << release;
    }
    // o has been destroyed by now and cannot be an owner.
    EXPECT_THAT(LuaError("door:Retain(o)"), HasSubstr("Please set the user!"));
}

TEST_F(BundleTest, TheSweepRemovesAFewUnusedRecordsEveryFifteenSeconds) {
    Install(TextBundles(NumberedNames(26)));
    const size_t scriptBundles = AssetBundle::Loaded().size();
    // Leaves out the bundles that were loaded before the test's own.
    const auto left = [&] { return AssetBundle::Loaded().size() - scriptBundles; };
    Settle("for i = 1, 26 do hall:Load('b' .. i, function(info) info.minLifeTime = 1 end) end");
    // A sweep is due by now, but none happens until SetUnloadState turns it on.
    RunSeconds(16);
    EXPECT_EQ(left(), 26u);

    Lua("hall:SetUnloadState(true)");
    RunSeconds(15);
    // One sweep removes ten at most: 26 becomes 16, then 6.
    EXPECT_EQ(left(), 16u);
    Lua("hall:GetBundleInfo('b9'):Retain()");
    RunSeconds(15);
    EXPECT_EQ(left(), 6u);
    // Right after a new request, false removes nothing, while true goes ahead and takes the five
    // that are unused. b9 is retained and stays.
    Lua("hall:Load('b9') hall:UnloadUnusedBundle(false)");
    EXPECT_EQ(left(), 6u);
    Lua("hall:UnloadUnusedBundle(true)");
    EXPECT_EQ(left(), 1u);
}

TEST_F(BundleTest, UnloadingFreesTheBundleButNotWhatWasTakenFromIt) {
    Install({{"Hall/bundles/a/taken.txt", "kept"}, {"Hall/bundles/a/other.txt", ""}});
    Settle("hall:Load('a', Note('a'))");
    const auto record = GameTypesMgr::GetBundleManager("Hall", nullptr).GetBundleInfo("a");
    // Weak pointers watch without keeping anything alive, unlike "taken", which holds its asset.
    const std::weak_ptr<AssetBundle> bundle = record->bundle;
    const std::weak_ptr<runtime::TextAsset> other = record->LoadAllAsset<runtime::TextAsset>()->front();
    const auto taken = record->LoadAsset<runtime::TextAsset>(&runtime::SceneObject::Create(), "taken");
    // A pool job that still held the bundle would keep it from expiring below.
    RunUntil([] { return !runtime::ThreadPool::IsBusy(); });

    // The collection drops what the script still refers to, which would also keep the objects
    // alive.
    Lua("hall:RemoveBundle('a') collectgarbage()");
    RunFrames();
    EXPECT_TRUE(bundle.expired() && other.expired());
    EXPECT_EQ(taken->text(), "kept");
    // A record without its bundle must bear every call, even a second Dispose or a dependency on
    // itself, and answer with empty lists.
    EXPECT_EQ(Lua(R"(local a = got.a
        a:Retain(hall) a:Release(hall) a:AddDependency(a) a:Dispose() a:UnloadAB()
        return a.isUnused, #a:GetAllObjects(Runtime.TextAsset), #a:GetDepInfo(), a:Instantiate() == nil)"),
              "false 0 0 true");
}

TEST_F(BundleTest, ADeferredUnloadSparesTheLoadThatFollowsIt) {
    Install(TextBundles({"a"}));
    // On this platform the unload waits about a second, so the old bundle is still there when the
    // new load ends. When its time comes, it must not take the new one with it.
    SetPlatform(runtime::Platform::Windows);
    Settle("hall:Load('a', Note('old'))");
    EXPECT_EQ(Settle("hall:RemoveAll() hall:Load('a', Note('new'))"), "new");
    EXPECT_EQ(Lua("return got.old.bundle ~= nil"), "true");
    RunSeconds(1.2);
    EXPECT_EQ(Lua("return got.old.bundle == nil, got.new.mainObject.text"), "true text of a");
}

TEST_F(BundleTest, TheInitCallbackRunsOncePerRequestAndFindsItsOwnManager) {
    Install({});
    // The entry function asks for the manager that is being set up, so the manager must be
    // registered before the function runs. It runs again for the second request, though the
    // manager is the same.
    EXPECT_EQ(Lua(R"(
        local entry, calls, inside = Shell.QXEntry(), 0
        entry:SetEntryFunction(function() calls, inside = calls + 1, Manager("MJ") end)
        local first = Manager("MJ", entry)
        return first == inside, Manager("MJ", entry) == first, calls, first.name)"),
              "true true 2 AssetBundleManagerMJ");
}

TEST_F(BundleTest, AStoppedManagerGivesBackItsMarksAndCallsNoHandler) {
    Install(TextBundles({"a"}));
    // Stops the hall in the middle of starting a load, just after the file is marked. The override
    // takes itself away first, so that later loads mark as usual.
    Lua(R"(Shell.Override("QX.Framework.AssetBundleManager", "MarkGlobalLoading", function(name)
            Bundles.MarkGlobalLoading(name)
            Shell.Override("QX.Framework.AssetBundleManager", "MarkGlobalLoading", nil)
            hall:RemoveAll()
            marked = Bundles.IsGlobalLoading(name)
        end))");
    // The game falls back on the same file, and can load it only if the hall has given back its
    // mark. The hall's own handler stays silent.
    EXPECT_EQ(Settle("hall:Load('a', Note('hall')) Manager('MJ'):Load('a', Note('game'))"), "game");
    EXPECT_EQ(Lua("return marked"), "false");
}

/// Each handler gets the first of three bundles that complete together.
class BundleHandler : public BundleTest, public testing::WithParamInterface<const char*> {};

TEST_P(BundleHandler, LeavesTheManagerSound) {
    Install(TextBundles({"a", "b", "c", "top"}, R"("top": ["a", "b"])"));
    // In the first round the handler runs as the load completes. In the second, a is already
    // loaded from the end of the first.
    for (const char* round : {"loading", "loaded"}) {
        Settle(std::string("hall:Load('a', function(info) ") + GetParam() +
               " end) hall:Load('a', Note('second')) hall:Load('top') hall:Load('b')");
        // Whatever the first handler does, the second one for the same bundle still gets its
        // record.
        EXPECT_EQ(Lua("return got.second.bundleName"), "a.ab") << round;
        RunFrames();
        // The handler may have destroyed the manager or switched the game, so the manager is
        // fetched anew.
        EXPECT_EQ(Settle("got, hall = {}, Manager('Hall') hall:Load('top', Note('top'))"), "top") << round;
        EXPECT_EQ(Settle("hall:Load('a', Note('a'))"), "a") << round;
        EXPECT_EQ(Lua("return got.a.mainObject.text, Bundles.IsGlobalLoading('b.ab')"), "text of a false");
    }
}

// The tests are named by index, since gtest allows no spaces or punctuation in a name and these
// scripts are full of them.
INSTANTIATE_TEST_SUITE_P(Reentrancy, BundleHandler,
                         testing::Values("error('broken')", "hall:Load('c') hall:Load('a') hall:Load('unknown')",
                                         "hall:RemoveBundle('a')", "info:Dispose() hall:Load('a')",
                                         "hall:ForceReloadBundle('a.ab') hall:ForceReloadBundle('top.ab')",
                                         "hall:RemoveAll() collectgarbage()", "hall.sceneObject:DestroyImmediate()",
                                         "QX.GameTypesMgr.SwitchGame('MJ') Manager('Hall'):Load('a')"),
                         [](const auto& instance) { return std::to_string(instance.index); });

TEST_F(BundleTest, ASwitchDropsTheManagersAndTheirBundles) {
    Install(TextBundles({"a"}));
    Settle("hall:Load('a', Note('old'))");
    EXPECT_EQ(Lua("QX.GameTypesMgr.SwitchGame('MJ') return #QX.GameTypesMgr.GetAllBundleManagers()"), "0");
    // The new manager gets its first frame while the old one still holds the bundle.
    EXPECT_EQ(Settle("Manager('Hall'):Load('a', Note('new'))"), "new");
    // By now the old record has lost its bundle, and the new one must not have lost its own.
    RunFrames();
    EXPECT_EQ(Lua("return got.old.bundle == nil, got.new.bundle ~= nil"), "true true");
}

TEST_F(BundleTest, TheOtherLoadersTakeAFileWithoutAHeader) {
    Install(TextBundles({"bare", "headed"}));
    // Cuts off the 8 bytes of the header and leaves the plain bundle.
    data.Write("635/Hall/bare.ab", data.Read("635/Hall/bare.ab").substr(8));
    data.Write("635/Hall/headed.ab", "not a bundle");
    AssetBundleManager& manager = GameTypesMgr::GetBundleManager("Hall", nullptr);
    // Runs a loader without the manager's queue, so the two fields that the manager would fill in
    // are set by hand.
    const auto outcome = [&](const std::shared_ptr<AssetBundleLoader>& loader, const std::string& name) {
        loader->bundleManager = &manager;
        loader->bundleName = name;
        loader->LoadBundle();
        RunUntil([&] { return loader->isComplete(); });
        return !loader->bundleInfo ? "error" : loader->bundleInfo->LiveBundle() ? "bundle" : "empty";
    };
    EXPECT_STREQ(outcome(std::make_shared<IOSAssetBundleLoader>(), "bare.ab"), "bundle");
    // For a file that is no bundle the iOS loader still gives a record, but an empty one; the
    // mobile loader gives none.
    EXPECT_STREQ(outcome(std::make_shared<IOSAssetBundleLoader>(), "headed.ab"), "empty");
    EXPECT_STREQ(outcome(std::make_shared<MobileAssetBundleLoader>(), "bare.ab"), "bundle");
    EXPECT_STREQ(outcome(std::make_shared<MobileAssetBundleLoader>(), "headed.ab"), "error");

    AssetBundleManager& packaged = GameTypesMgr::GetBundleManager("Web", nullptr);
    package.Write("assets/635/android/Web/dep.all", data.Read("635/Hall/dep.all"));
    // The index arrives later from the package, so the test waits until one of its names is known.
    packaged.LoadDepInfo_WEB();
    RunUntil([&] { return packaged.isExists("headed.ab"); });
}
