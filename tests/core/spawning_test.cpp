/*
 * Tests three ways for scripts to get objects: a spawner's cache, the shared pool and a source
 * that finds templates by name or index. The fixture writes a small scene and leaves its parts in
 * Lua globals, which the later scripts of each test go on using. Copies are numbered in their
 * names, so the expected texts show which copy came back and in what order.
 */
#include "support/fixtures.h"

namespace {

struct Spawning : RuntimeTest {
    // The files must be there before the scene loads, as it refers to them by name. "btn_ok"
    // stands before "btn" in the source so that a search by part of a name would meet the wrong
    // one first.
    Spawning() {
        package.Write("resources/btn_ok.txt", "1");
        package.Write("resources/btn.txt", "2");
        package.Write("resources/Coin.json", "{}");
        package.Write("scenes/Art.json", R"({"objects": [{"name": "Shelf", "components": [
            {"class": "QXSpawner", "SpawnList": [{"parent": ".", "templateObject": "Coin.json", "count": 3}]},
            {"class": "QXSource", "source": ["btn_ok", "btn", "Coin"]}]}]})");
        Lua(R"(Runtime.Scenes.Load("Art")
            shelf = Runtime.SceneObject.Find("Shelf")
            spawn, source, pool = shelf:GetComponent(QX.QXSpawner).Default, shelf:GetComponent(QX.QXSource), QX.QXObjectPool.instance
            coin = source:GetSource("Coin")
            function names(list) local text = "" for _, o in pairs(list) do text = text .. o.name end return text end)");
    }
};

TEST_F(Spawning, CacheHandsOutTheOldestIdleCopy) {
    // The second value is Visible only if the copy lies at x 10000; otherwise it would read false.
    EXPECT_EQ(Lua("a, b = spawn:Fetch(), spawn:Fetch('Transform') return a.path, b.localPosition.x == 10000 and "
                  "spawn.Visible"),
              "Shelf/Coin(1) 2");
    // Coin(1) goes back and is fetched again, so Coin(2) has now been out the longest and
    // RecycleAll puts it first.
    EXPECT_EQ(
        Lua("spawn:Recycle(a) assert(not a.activeSelf) spawn:Fetch() spawn:RecycleAll() return names(spawn.UnAllot)"),
        "Coin(2)Coin(1)");
    // Coin(1) is already idle, so recycling it again only logs an error. Fetch then passes over
    // the destroyed Coin(2) at the front, and an empty UnAllot shows that Coin(1) was not queued
    // twice.
    EXPECT_EQ(Lua("spawn:Recycle(a) b.sceneObject:DestroyImmediate() return spawn:Fetch().name, #spawn.UnAllot"),
              "Coin(1) 0");
    EXPECT_EQ(CountLogged("LFSpawn 回收异常 : Coin(1)"), 1);
    EXPECT_EQ(
        Lua("spawn:Cache(5) spawn:Populate() return names(spawn.UnAllot), spawn.Visible, shelf.transform.childCount"),
        "Coin(1)Coin(2)Coin(3) 0 4");
    EXPECT_THAT(LuaError("QX.QXSpawn():Fetch()"), HasSubstr("lacks its template"));
}

TEST_F(Spawning, SourceThatAScriptConstructsCanBeUsed) {
    EXPECT_EQ(Lua("local own = QX.QXSource() own.Source = {coin} return own:Index('oi').name"), "Coin");
}

TEST_F(Spawning, WildCountsAreRefused) {
    for (const char* call : {"spawn:Cache(2e9)", "pool:PreFetchObj(coin, 2e9)"})
        EXPECT_THAT(LuaError(call), HasSubstr("copies can be made at once"));
}

// Each constructor asks for the instance that is being made. A getter that kept the object only
// after its constructor returned would call "new" again without end.
TEST_F(RuntimeTest, OverriddenConstructorMayAskForTheSharedInstance) {
    Lua(R"(Shell.Override(QX.QXObjectPool, "new", function() assert(QX.QXObjectPool.instance) end)
        Shell.Override(QX.TimeSys, "new", function() assert(QX.TimeSys.Instance()) end)
        assert(QX.QXObjectPool.instance == QX.QXObjectPool.instance and QX.TimeSys.Instance()))");
}

TEST_F(Spawning, CopyOfASpawnerHasCachesOfItsOwn) {
    EXPECT_EQ(Lua("local copy = Runtime.SceneObject.Instantiate(shelf):GetComponent(QX.QXSpawner) "
                  "return copy:Catch('Coin'):Fetch().path, spawn.Visible"),
              "Shelf(Clone)/Coin(1) 0");
}

// While b is in use at the head, a fetch makes c although a is idle. Once b is destroyed at the
// head, a fetch gives nil, and the next one, with both flags set, gives a.
TEST_F(Spawning, PoolLooksOnlyAtTheHeadOfItsQueue) {
    Lua(R"(a, b = pool:FetchPoolObj(coin), pool:FetchPoolObj(coin)
        pool:ReturnPoolObj(a)
        assert(pool:FetchPoolObj(coin) == a and a.activeSelf)
        pool:ReturnPoolObj(a)
        c = pool:FetchPoolObj(coin)
        assert(c ~= a and c ~= b)
        b:DestroyImmediate()
        assert(pool:FetchPoolObj(coin) == nil)
        assert(pool:FetchPoolObj(coin, true, true) == a)
        pool:ReturnPoolObj(a)
        c:DestroyImmediate()
        pool:PreFetchObj(coin, 2, shelf.transform))");
    // The old copies are counted only after frames have run, so that a removal put off until then
    // is done.
    RunFrames();
    EXPECT_EQ(Lua("return a:IsNull() and shelf.transform.childCount"), "2");
    Lua("pool:ClearAllPool()");
    RunFrames();
    EXPECT_EQ(Lua("return shelf.transform.childCount"), "0");
}

TEST_F(Spawning, SourcePrefersExactNames) {
    // 'ok' is no whole name, so it finds btn_ok by a part; indexes count from 0.
    EXPECT_EQ(Lua("return source:Index('btn').name, source:Index('ok').name, source:GetByIndex(2).name"),
              "btn btn_ok Coin");
    // Each miss gives nil and a line in the log. The open brace in '{ok' must come through the
    // formatting unchanged.
    Lua("assert(not (source:Index('x') or source:GetSource('{ok') or source:GetByIndex(-1)))");
    for (const char* line : {"未找到资源: x", "资源不包含: {ok", "索引越界: -1"})
        EXPECT_THAT(Logged(), HasSubstr(line));
    // GetSource still finds 'btn' after the list that held it has been replaced.
    EXPECT_EQ(Lua("source.Source = {shelf} return source:GetByIndex(0).name, source:GetSource('btn').name"),
              "Shelf btn");
}

}  // namespace
