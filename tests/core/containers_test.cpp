/*
 * Covers component singletons, the list pool, the ordered dictionary and the JSON helpers. Keeper
 * is a minimal singleton whose hooks append to a shared string, so their order and number can be
 * read from it afterwards. The pool and dictionary tests compare identity and order, and the JSON
 * tests check that a failed read leaves its target as it was.
 */
#include "core/containers/pools.h"
#include "core/containers/singleton.h"
#include "core/text/read_json.h"
#include "modules/web_asset_bundle_manager.h"
#include "support/fixtures.h"

using runtime::SceneObject;

namespace {

// No test here clears this, so the exact text expected below requires that no other test has used
// Keeper earlier in the same process.
std::string hooks;

struct Keeper final : Engine::ComponentSingleton<Keeper> {
    void OnInit() override { hooks += "init "; }
    void BeforeDestroy() override { hooks += "before "; }
    void Dispose() override { hooks += "dispose "; }
};

// Describing the type is the purpose of this object, which nothing reads. The name given here also
// becomes the scene object's name under the singleton root.
[[maybe_unused]] const runtime::Description keeper = runtime::Describe<Keeper, runtime::Component>("Test.Keeper");

using Containers = RuntimeTest;

TEST_F(Containers, ASingletonIsAdoptedOrMadeAndItsHooksRunOnce) {
    Keeper& placed = Add<Keeper>();
    Add<Keeper>().sceneObject().DestroyImmediate();
    EXPECT_EQ(&Keeper::Instance(), &placed);
    // A Keeper already in the scene is adopted, so no root object is created. Destroying the extra
    // one leaves no entry in hooks.
    EXPECT_FALSE(SceneObject::Find(Engine::singletonRootName));

    placed.DestroySelf();
    EXPECT_EQ(Keeper::Instance().sceneObject().path(), "Singletons/Test.Keeper");
    RunFrames();
    EXPECT_FALSE(Keeper::CreateInstance());
    Keeper::Instance().sceneObject().DestroyImmediate();
    EXPECT_EQ(hooks, "init before dispose init before dispose ");
}

TEST_F(Containers, ASingletonSitsUprightAtTheOriginOfAMovedRoot) {
    runtime::Transform& root = SceneObject::Create(Engine::singletonRootName).transform();
    root.SetPosition({5, 0, 0});
    root.SetEulerAngles({0, 0, 90});
    root.SetLocalScale({2, 2, 2});

    const runtime::Transform& placed = Keeper::Instance().transform();
    EXPECT_EQ(placed.parent(), &root);
    EXPECT_EQ(placed.localPosition(), runtime::Vector3{});
    EXPECT_EQ(placed.localScale(), (runtime::Vector3{1, 1, 1}));
    // A quaternion and its negative are the same rotation, so w may be 1 or -1 when the component
    // stands upright.
    EXPECT_NEAR(std::abs(placed.rotation().w), 1, 1e-6);
}

TEST_F(Containers, EachKindOfSingletonHasSlotsOfItsOwn) {
    WebAssetBundleManager& adopted = WebAssetBundleManager::Instance();
    WebAssetBundleManager& stand = Add<WebAssetBundleManager>();
    Keeper& keeper = Keeper::Instance();
    Lua(R"(local stand = ...
        Shell.Override("WebAssetBundleManager", "Instance", function() asked = (asked or 0) + 1 return stand end))",
        {runtime::ToValue(&stand)});
    EXPECT_EQ(&WebAssetBundleManager::Instance(), &stand);
    EXPECT_EQ(&Keeper::Instance(), &keeper);
    // The override answers for its own type: the Keeper call just before did not raise the count.
    // Setting it to nil brings the adopted instance back.
    EXPECT_EQ(Lua("return asked"), "1");
    Lua(R"(Shell.Override("WebAssetBundleManager", "Instance", nil))");
    EXPECT_EQ(&WebAssetBundleManager::Instance(), &adopted);
}

TEST_F(Containers, ADoubleReleaseIsLoggedAndNeverHandsOneListToTwoHolders) {
    const auto first = ListPool<int>::Get(), second = ListPool<int>::Get();
    first->assign(50, 1);
    // The second release of first is refused and logged. Otherwise the pool would hold it twice
    // and two later calls to Get could share one list.
    for (const auto& list : {first, second, first}) ListPool<int>::Release(list);
    EXPECT_EQ(CountLogged("already released to pool"), 1);
    EXPECT_EQ(ListPool<int>::Get(), second);
    EXPECT_EQ(ListPool<int>::Get(), first);
    EXPECT_TRUE(first->empty() && first->capacity() >= 50);
    EXPECT_NE(ListPool<int>::Get(), first);
}

TEST_F(Containers, AnOrderedDictionaryKeepsItsOrderThroughJson) {
    ArrangeDictionary<int, std::string> dictionary;
    dictionary.Add(1, "x");
    dictionary.Insert(99, 3, "a");
    dictionary.Add(1, "b");
    // Keys and values are each JSON text inside a string, which is why the inner quotes are
    // escaped. Adding key 1 again replaced "x" with "b".
    const std::string json = R"({"Keys":"[3,1]","Values":"[\"a\",\"b\"]"})";
    EXPECT_EQ(ReadJson::ArrangeDtyToJson(dictionary), json);
    EXPECT_THROW(dictionary[2], std::out_of_range);

    const auto read = ReadJson::JsonToIntKeyArrangeDty<std::string>(json);
    EXPECT_THAT(read.Keys(), ElementsAre(3, 1));
    EXPECT_EQ(read[1], "b");
    EXPECT_EQ(ErrorOf([] { ReadJson::JsonToIntKeyArrangeDty<int>(R"({"Keys":"[1]","Values":"[]"})", "tag"); }),
              "tag,字典数据长度不均");
}

TEST_F(Containers, JsonHelpersLogBadTextAndLeaveTheirTarget) {
    ArrangeDty record;
    record.Keys = "old";
    // The third text has a valid Keys ahead of a Values of the wrong type, yet record keeps "old",
    // so a read takes effect as a whole or not at all.
    for (const char* json : {"{", "[1]", R"({"Keys": "new", "Values": {}})"})
        EXPECT_FALSE(ReadJson::ReadObj(json, record)) << json;
    EXPECT_EQ(record.Keys, "old");
    EXPECT_EQ(CountLogged("ReadJson-> Error in ReadObj:"), 3);
    EXPECT_TRUE(ReadJson::ReadObj(R"({"Keys": "new", "unknown": 1})", record));

    EXPECT_EQ(
        Lua("local ok, list = Shell.ReadJson.ReadListInt('[1,2]', {9}); return ok, Shell.ReadJson.ToJsonStr(list), "
            "(Shell.ReadJson.ReadListInt('x', {})), #Shell.ReadJson.ToJsonStr(print)"),
        "true [9,1,2] false 0");
    EXPECT_THAT(LuaError("Shell.ReadJson.ReadListInt('[1.5]', {})"), HasSubstr("not a whole number"));
}

}  // namespace
