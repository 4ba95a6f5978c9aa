/*
 * Checks the scene from the life of a component to loading whole scenes, and the routines that
 * components run. Most tests build a few objects, let frames pass and compare either the objects
 * or the trail, a shared string to which Probe adds a word in each callback. Callbacks, deferred
 * destruction, messages and routines advance only as frames run, so the number of frames between
 * two checks matters. Scene files and assets are written into the test's package before they are
 * loaded by name.
 */
#include <thread>

#include "runtime/assets/resources.h"
#include "runtime/base/class_info.h"
#include "runtime/io/web_request.h"
#include "runtime/loop/loop.h"
#include "runtime/loop/time.h"
#include "runtime/scene/scenes.h"
#include "support/fixtures.h"

using namespace runtime;

namespace {

std::string trail;

// A described type of its own, so that the template test has a reference inside a list element and
// not only in a plain field.
struct Link {
    Ref<SceneObject> to;
};

/// Writes its callbacks to the trail, and runs a hook in each.
class Probe final : public Component {
public:
    std::function<void(const std::string&)> hook;
    int power = 0;
    Ref<Probe> partner;
    std::vector<Link> links;
    std::shared_ptr<TextAsset> note;

    void Mark(const std::string& what) {
        trail += what + " ";
        // The word is written first, so the trail has it even if the hook throws. The hook comes
        // last because it may destroy this component, whose members must not be used afterwards.
        if (hook) hook(what);
    }

private:
    void OnCreate() override { Mark("create"); }
    void OnEnable() override { Mark("enable"); }
    void OnStart() override { Mark("start"); }
    void OnFixedStep() override { Mark("fixed"); }
    void OnFrame() override { Mark("frame"); }
    void OnLateFrame() override { Mark("late"); }
    void OnDisable() override { Mark("disable"); }
    void OnDestroy() override { Mark("destroy"); }
};

// These are the names that scene files, templates and messages use; files may also write Probe for
// Test.Probe. Link needs its own entry for the references inside links to be read.
[[maybe_unused]] const Description descriptions[] = {
    Describe<Link>("Link").Field("to", &Link::to),
    Describe<Probe, Component>("Test.Probe")
        .Field("power", &Probe::power)
        .Field("partner", &Probe::partner)
        .Field("links", &Probe::links)
        .Field("note", &Probe::note)
        .Message("Mark", &Probe::Mark)
        .Message("Charge", [](Probe& probe) { ++probe.power; }),
};

std::string TakeTrail() { return std::exchange(trail, ""); }

// Angles are compared as plain numbers too, so 360 would not pass for 0.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_LT((actual - expected).magnitude(), 1e-3f) << actual.x << ", " << actual.y << ", " << actual.z;
}

using Scene = RuntimeTest;

TEST_F(Scene, CallbacksFollowTheLifeOfAComponent) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.SetActive(false);
    // Under an inactive parent the component gets no callbacks, not even create, until the parent
    // is switched on.
    const Ref<Probe> probe = &SceneObject::Create("Child", &parent.transform()).AddComponent<Probe>();
    RunFrames();
    EXPECT_EQ(TakeTrail(), "");

    parent.SetActive(true);
    RunFrames(2);
    // Start comes after the fixed steps of the first frame, so fixed appears only from the second
    // frame on.
    EXPECT_EQ(TakeTrail(), "create enable start frame late fixed frame late ");

    probe->SetEnabled(false);
    RunFrames();
    probe->SetEnabled(true);
    parent.Destroy();
    EXPECT_TRUE(probe);
    RunFrames();
    // Enabling again repeats neither create nor start. Destroy waits for the end of the frame, so
    // the probe still gets a full frame before disable and destroy.
    EXPECT_EQ(TakeTrail(), "disable enable fixed frame late disable destroy ");
    EXPECT_FALSE(probe);
}

TEST_F(Scene, ACallbackMayFailOrDestroyItsObjectOrLoadAScene) {
    package.Write("scenes/Empty.json", R"({"objects": []})");
    // Each deed is tried at each of the six moments. The thrown error must stay inside the
    // runtime, as one that came out of SetActive or RunFrames would fail the test.
    const std::function<void(Probe&)> deeds[] = {
        [](Probe& probe) { probe.DestroyImmediate(); },
        [](Probe& probe) { probe.transform().root().sceneObject().DestroyImmediate(); },
        [](Probe&) { Scenes::Load("Empty"); },
        [](Probe&) { throw std::runtime_error("refused"); },
    };
    for (const auto& deed : deeds) {
        for (const std::string moment : {"create", "enable", "start", "frame", "disable", "destroy"}) {
            const Ref<SceneObject> top = &SceneObject::Create("Top");
            // Keeps create from running until the hook is in place.
            top->SetActive(false);
            Probe& probe = SceneObject::Create("Child", &top->transform()).AddComponent<Probe>();
            probe.hook = [&](const std::string& what) {
                if (what == moment) deed(probe);
            };
            top->SetActive(true);
            RunFrames(2);
            // The deed may already have destroyed the whole tree, which the Ref shows by being
            // empty. Otherwise this brings on disable and destroy, the last two moments.
            if (top) top->Destroy();
            RunFrames(2);
            EXPECT_THAT(SceneObject::Roots(), IsEmpty());
            // Whatever the deed cuts short in between, a probe that was created must also be
            // destroyed.
            EXPECT_THAT(TakeTrail(), testing::MatchesRegex("create [a-z ]*destroy ")) << moment;
        }
    }
}

TEST_F(Scene, WorldPlacementFollowsTheParentAndSurvivesAMove) {
    Transform& parent = SceneObject::Create("Parent").transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = SceneObject::Create("Child", &parent).transform();
    child.SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns by 90 degrees to
    // (0, 2, 0) and moves to (10, 2, 0).
    ExpectNear(child.position(), {10, 2, 0});

    // A change of parent keeps the world placement, so without a parent the local values become
    // the world ones.
    child.SetParent(nullptr);
    ExpectNear(child.localPosition(), {10, 2, 0});
    ExpectNear(child.localEulerAngles(), {0, 0, 90});
    ExpectNear(child.localScale(), {2, 2, 2});

    child.SetParent(&parent);
    ExpectNear(child.localPosition(), {1, 0, 0});
    child.SetEulerAngles({20, 300, 45});
    ExpectNear(child.eulerAngles(), {20, 300, 45});
    EXPECT_THAT(ErrorOf([&] { parent.SetParent(&child); }), HasSubstr("below itself"));
}

TEST_F(Scene, FindTakesAPathAtAnyDepthAndSeesOnlyActiveObjects) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& hidden = SceneObject::Create("B", &a.transform());
    SceneObject& c = SceneObject::Create("C", &SceneObject::Create("B", &a.transform()).transform());
    hidden.SetActive(false);
    // A has two children named B, and the inactive one comes first; the search must go on to the
    // second, which holds C.
    for (const char* path : {"C", "B/C", "/A/B/C"}) EXPECT_EQ(SceneObject::Find(path), &c) << path;
    // A leading slash ties the path to a root, and C is none. Steps go to direct children only, so
    // A/C skips a level, and an empty name matches nothing.
    for (const char* path : {"/C", "A/C", "", "A/"}) EXPECT_EQ(SceneObject::Find(path), nullptr) << path;
    // Unlike the search of the scene, the one from a transform also finds inactive children.
    EXPECT_EQ(a.transform().Find("B"), &hidden.transform());
}

TEST_F(Scene, ComponentsAreFoundByTypeUpAndDownTheTreeAndInTheSceneOnActiveObjectsOnly) {
    SceneObject& top = SceneObject::Create("Top");
    SceneObject& hidden = SceneObject::Create("Hidden", &top.transform());
    SceneObject& bottom = SceneObject::Create("Bottom", &hidden.transform());
    const Probe& topProbe = top.AddComponent<Probe>();
    const Probe& hiddenProbe = hidden.AddComponent<Probe>();
    bottom.SetLayer(31);
    hidden.SetActive(false);

    EXPECT_THAT(SceneObject::FindAllOfType(*ClassInfo::Find("Test.Probe")), ElementsAre(&topProbe));
    EXPECT_EQ(SceneObject::FindOfType<Probe>(), &topProbe);
    EXPECT_THAT(top.GetComponentsInChildren<Probe>(), ElementsAre(&topProbe));
    EXPECT_THAT(top.GetComponentsInChildren<Probe>(true), ElementsAre(&topProbe, &hiddenProbe));
    // The upward search accepts a probe on an inactive object, while the downward one needs the
    // argument true for that.
    EXPECT_EQ(bottom.GetComponentInParent<Probe>(), &hiddenProbe);
    EXPECT_EQ(bottom.GetComponent(*Transform::description), &bottom.transform());
    EXPECT_EQ(bottom.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(bottom.path(), "Top/Hidden/Bottom");
    EXPECT_EQ(bottom.layer(), 31);
    for (const int layer : {-1, 32}) EXPECT_THROW(bottom.SetLayer(layer), std::invalid_argument) << layer;
}

TEST_F(Scene, DestructionIsAtOnceAtTheEndOfTheFrameOrAfterADelayInGameTime) {
    Time::SetTimeScale(0.5f);
    const Ref<SceneObject> now = &SceneObject::Create("Now"), soon = &SceneObject::Create("Soon"),
                           later = &SceneObject::Create("Later");
    const Ref<Probe> part = &SceneObject::Create("Holder").AddComponent<Probe>();
    now->DestroyImmediate();
    soon->Destroy();
    later->Destroy(1);
    // Delays count game time, which runs at half speed: 0.5 is reached after 1 real second and the
    // 1 of later after 2. The runs below therefore stop just short of 1 second, pass it, and then
    // pass 2.
    part->Destroy(0.5f);
    EXPECT_TRUE(!now && soon && later && part);
    RunFrames();
    EXPECT_TRUE(!soon && later && part);
    RunSeconds(0.96);
    EXPECT_TRUE(later && part);
    RunSeconds(0.04);
    // Destroying a component leaves its object in the scene.
    EXPECT_TRUE(later && !part && SceneObject::Find("Holder"));
    RunSeconds(1);
    EXPECT_FALSE(later);
}

TEST_F(Scene, ACopyOfATemplateRefersToItsOwnPartsAndSharesAssets) {
    package.Write("resources/Notes/hello.txt", "hi");
    package.Write("resources/Things/Lamp.json", R"({
        "components": [{"class": "Probe", "power": 3, "partner": "Bulb", "links": [{"to": "/Lamp/Bulb"}], "note": "notes/hello"}],
        "children": [{"name": "Bulb", "layer": 5, "components": [{"class": "Test.Probe", "partner": "..", "enabled": false},
                                                                {"class": "Transform", "localPosition": [1, 2, 3]}]}]})");
    const auto lamp = Resources::Load<SceneObject>("Things/Lamp");
    ASSERT_TRUE(lamp);
    EXPECT_EQ(trail, "");

    SceneObject& copy = SceneObject::Instantiate(*lamp);
    // Loading the template ran no callbacks; the copy does. The Bulb's probe is disabled, so it is
    // created but not enabled.
    EXPECT_EQ(trail, "create enable create ");
    SceneObject& bulb = *Ref(SceneObject::Find("Lamp(Clone)/Bulb"));
    const Probe& probe = *copy.GetComponent<Probe>();
    EXPECT_EQ(probe.power, 3);
    EXPECT_EQ(probe.partner, bulb.GetComponent<Probe>());
    EXPECT_EQ(probe.partner->partner, &probe);
    // The template says /Lamp/Bulb, yet the reference leads to the copy's Bulb, although the
    // copy's root is named Lamp(Clone).
    EXPECT_EQ(probe.links.at(0).to, &bulb);
    // Pointers are compared here: the copy holds the same asset, not a second one.
    EXPECT_EQ(probe.note, lamp->GetComponent<Probe>()->note);
    EXPECT_EQ(bulb.layer(), 5);
    ExpectNear(bulb.transform().position(), {1, 2, 3});
}

TEST_F(Scene, ALoadReplacesAllButKeptObjects) {
    package.Write("scenes/Next.json", R"({"objects": [{"name": "New"}]})");
    SceneObject::Create("Kept").KeepAcrossScenes();
    const Ref<SceneObject> old = &SceneObject::Create("Old");

    const auto load = Scenes::LoadAsync("Next");
    // Holds the load at 0.9 with the old scene still in place; once allowed, the exchange happens
    // within the next frame.
    load->allowActivation = false;
    RunFrames(3);
    EXPECT_TRUE(old && !load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    load->allowActivation = true;
    RunFrames();
    EXPECT_TRUE(!old && load->isDone && SceneObject::Find("Kept") && SceneObject::Find("New"));
    EXPECT_EQ(Scenes::current(), "Next");
}

TEST_F(Scene, ABrokenSceneIsNamedAndLeavesThePresentOne) {
    const Ref<SceneObject> old = &SceneObject::Create("Old");
    // An error names the file, the line or the object, and the class in full even where the file
    // wrote only Probe. The 100,000 open brackets must end in an error instead of exhausting the
    // stack.
    const std::pair<std::string, const char*> cases[] = {
        {"{\n\"objects\": [,]}", "scenes/Bad.json: line 2"},
        {"[]", "scenes/Bad.json: a JSON object expected"},
        {std::string(100'000, '['), "Nested too deeply"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})", "A: there is no class 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "pwer": 1}]}]})",
         "A, Test.Probe: there is no field 'pwer'"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "power": "x"}]}]})",
         "power: integer expected"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "partner": "B"}]}]})",
         "there is no object 'B'"},
    };
    for (const auto& [json, message] : cases) {
        package.Write("scenes/Bad.json", json);
        EXPECT_THAT(ErrorOf([] { Scenes::Load("Bad"); }), HasSubstr(message));
    }
    EXPECT_THAT(ErrorOf([] { Scenes::Load("../settings"); }), HasSubstr("no such scene"));
    EXPECT_TRUE(old);
    // Several cases fail at a field of a probe, so an empty trail shows that no callback runs
    // before the whole scene has been read.
    EXPECT_EQ(trail, "");
}

TEST_F(Scene, MessagesAndDelayedCallsFindAMethodByName) {
    Probe& probe = Add<Probe>("Target");
    std::thread([] {
        Loop::PostNativeMessage("Target", "Mark", "native");
        // The join makes sure that both messages are posted before the first frame. The error
        // expected below names message and receiver but leaves out the argument.
        Loop::PostNativeMessage("Nobody", "Mark", "secret");
    }).join();
    // Charge is due after 1 second and then every 0.5: not yet at 0.98, twice by 1.58, and no more
    // once it is cancelled.
    probe.Invoke("Charge", 1, 0.5f);
    RunSeconds(0.98);
    EXPECT_THAT(trail, testing::StartsWith("create enable native start"));
    EXPECT_EQ(Errors(), "the message Mark for Nobody has no receiver\n");
    EXPECT_EQ(probe.power, 0);
    RunSeconds(0.6);
    probe.CancelInvoke("Charge");
    RunSeconds(1);
    EXPECT_EQ(probe.power, 2);
}

Task<int> Double(int number) {
    co_await NextFrame();
    if (number < 0) throw std::runtime_error("negative");
    co_return 2 * number;
}

// The coroutine keeps only a reference to frames, so the vector must outlive the routine.
Routine Waits(std::vector<int64_t>& frames) {
    co_await EndOfFrame();
    frames.push_back(Time::frameCount());
    co_await Seconds(0.1);
    frames.push_back(Time::frameCount());
    co_await RealSeconds(0.1);
    frames.push_back(Time::frameCount());
    frames.push_back(co_await Double(50));
    co_await Double(-1);
    frames.push_back(-1);
}

using Routines = RuntimeTest;

TEST_F(Routines, WaitInGameOrRealTimeAndPassResultsAndErrorsUp) {
    Time::SetTimeScale(0.5f);
    std::vector<int64_t> frames;
    const RoutineHandle handle = Add<Component>().StartRoutine(Waits(frames));
    RunFrames(30);
    // With frames of 0.02 seconds at half speed, 0.1 seconds of game time take ten frames, 1 to
    // 11, and 0.1 real seconds take five, up to 16. 100 is Double(50); no -1 follows, as the error
    // from Double(-1) ends the routine.
    EXPECT_THAT(frames, ElementsAre(1, 11, 16, 100));
    EXPECT_EQ(Errors(), "negative\n");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Await([]() -> Task<int> { co_return co_await InBackground([] { return 7; }); }()), 7);
}

// The routine's own copy of count lives as long as its coroutine frame, so the use count tells
// whether that frame has been freed.
Routine Count(std::shared_ptr<int> count, std::function<void()> each) {
    while (true) {
        co_await NextFrame();
        each();
        ++*count;
    }
}

Routine Frames(int count) {
    for (; count > 0; --count) co_await NextFrame();
}

Routine AwaitOthers(RoutineHandle other, std::string address, std::vector<std::string>& seen) {
    co_await other;
    seen.push_back("ended");
    WebRequest request(std::move(address));
    co_await request.Send();
    seen.push_back(request.text());
}

TEST_F(Routines, WaitForAnotherRoutineAndForARequest) {
    Component& owner = Add<Component>();
    std::vector<std::string> seen;
    const RoutineHandle other = owner.StartRoutine(Frames(3));
    // The request must drop the UTF-8 byte order mark in front of the text. A hex escape takes in
    // all hex digits after it, so a text beginning with a to f would need a separate literal.
    owner.StartRoutine(AwaitOthers(other, package.Write("reply.txt", "\xEF\xBB\xBFreply"), seen));
    RunFrames(2);
    EXPECT_THAT(seen, IsEmpty());
    RunUntil([&] { return seen.size() == 2; });
    EXPECT_FALSE(other.IsRunning());
    EXPECT_THAT(seen, ElementsAre("ended", "reply"));
}

TEST_F(Routines, EndWithTheirHandleObjectOrComponentAlsoFromInside) {
    const std::function<void(Component&, RoutineHandle)> endings[] = {
        [](Component&, RoutineHandle handle) { handle.Stop(); },
        [](Component& owner, RoutineHandle) { owner.sceneObject().SetActive(false); },
        [](Component& owner, RoutineHandle) { owner.DestroyImmediate(); },
    };
    for (const auto& end : endings) {
        const auto count = std::make_shared<int>();
        Component& owner = Add<Component>();
        RoutineHandle handle;
        // The lambda refers to handle, which is assigned only when StartRoutine returns; that is
        // early enough because Count waits for a frame before it calls each.
        handle = owner.StartRoutine(Count(count, [&] { end(owner, handle); }));
        RunFrames(3);
        // The turn that ends the routine still runs on to its next co_await, so the count reaches
        // 1, and no further turn follows.
        EXPECT_EQ(*count, 1);
        EXPECT_EQ(count.use_count(), 1);
    }
}

}  // namespace
