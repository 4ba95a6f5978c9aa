/*
 * Checks span conversion and parsing, list helpers, the ordered map and the state machine. The
 * text tests run tables of input and expected output, and the map is compared with a plain vector
 * that serves as its model. The state machine writes each hook to a trace string, so a whole run
 * is checked by one comparison.
 */
#include "core/containers/list_helpers.h"
#include "core/containers/ordered_map.h"
#include "core/state_machine.h"
#include "core/text/string_helper.h"
#include "support/fixtures.h"

namespace {

using Spans = RuntimeTest;

TEST_F(Spans, BecomeColourTagsUntilOneIsMalformed) {
    // A span without a colour loses its tags and keeps its text, and an unclosed span loses its
    // text too. At a malformed colour the conversion stops: what was converted before stays, and
    // the rest is left as written.
    const std::pair<const char*, const char*> cases[] = {
        {"a<span style=\"color:(255, 0,16)\">Win</span>b<span x>c</span>", "a<color=#FF0010>Win</color>bc"},
        {"a<span color:(1,2,3)>open", "a<color=#010203>"},
        {"a<span>open", "a"},
        {"a<span", "a<span"},
        {"<span>a</span><span color:(1,2)>b</span><span>c</span>", "a<span color:(1,2)>b</span><span>c</span>"},
        {"<span>a</span><span color:(1,x,3)>b</span>", "a<span color:(1,x,3)>b</span>"}};
    for (const auto& [text, converted] : cases) EXPECT_EQ(StringHelper::FilterColorMsg(text), converted);
    EXPECT_EQ(CountLogged("Error in FilterMsg:"), 1);
}

TEST_F(Spans, ParsersCountCharacters) {
    // Positions count characters, not UTF-8 bytes, so the span after the two Chinese characters
    // starts at 2. The end is the index of its last character, 37, and the length is the
    // difference, 35.
    const std::pair<const char*, const char*> cases[] = {
        {"你好<span style=\"color:(1,2,3)\">赢</span>!", "2 37 35 赢 010203"},
        {"<span style=\"color\">open", "0 23 23 nil nil"},
        {"no span in this text", "-1 0 0 nil nil"},
        {"short", "0 0 0 nil nil"}};
    for (const auto& [text, fields] : cases) {
        EXPECT_EQ(Lua("local s = Shell.StringHelper.ParsingSpanStyleColor(...) "
                      "return s.nStartIndex, s.nEndIndex, s.nLength, tostring(s.sAffect), tostring(s.sColor)",
                      {text}),
                  fields);
    }
    EXPECT_EQ(StringHelper::ParsingSpanStyleNormal("<span style=\"VIP\">3</span>", "VIP").sAffect, "3");
    EXPECT_ANY_THROW(StringHelper::ParsingSpanStyleColor("<span style=\"color:(1,x,3)\">"));
}

TEST(ListHelpers, NegativeSizesCountAsNone) {
    std::vector<int> list = VectorHelper::InitializedList(2, 7);
    VectorHelper::Resize(list, 3);
    EXPECT_THAT(list, ElementsAre(7, 7, 0));
    VectorHelper::Resize(list, -1);
    EXPECT_THAT(list, IsEmpty());
    EXPECT_THAT(VectorHelper::NestedList<int>(2, 4), ElementsAre(IsEmpty(), IsEmpty()));
    EXPECT_THAT(VectorHelper::NestedList(1, -4, 9), ElementsAre(IsEmpty()));
}

TEST(OrderedMap, KeepsItsOrderThroughGrowthAndErasure) {
    OrderedMap<int> map;
    std::vector<std::string> expected;
    for (int step = 0; step < 2000; ++step) {
        // Squares modulo 97 take just 49 values, so names keep coming back. Name 1 is added at
        // step 1, erased at 96, and added again at the end of the order at 98.
        const std::string name = std::to_string(step * step % 97);
        const bool present = std::erase(expected, name) > 0;
        ASSERT_EQ(map.Erase(name), present);
        if (step % 3 == 0) continue;
        map[name] = step;
        expected.push_back(name);
        ASSERT_EQ(*map.Find(name), step);
    }
    std::vector<std::string> names;
    map.ForEach([&](const std::string& name, int) { names.push_back(name); });
    EXPECT_EQ(names, expected);
}

struct StateMachine : testing::Test {
    struct Traced final : Engine::FSMState {
        Traced(int id, std::string& trace) : trace(trace) { stateId = id; }
        void OnEnter() override { trace += "+" + std::to_string(stateId); }
        void OnExit() override { trace += "-" + std::to_string(stateId); }
        void OnUpdate(float) override { trace += "u" + std::to_string(stateId); }
        std::string& trace;
    };

    StateMachine() {
        for (const int id : {1, 2, 3}) machine.CreateState(std::make_shared<Traced>(id, trace));
        machine.ChangeState(1);
    }

    // The states hold references to this string, so it is declared before machine and destroyed
    // after it.
    std::string trace;
    Engine::FSMachine machine{nullptr};
};

TEST_F(StateMachine, FirstTransitionThatHoldsTakesTheTick) {
    machine.CreateTransition(1, 3, [] { return true; });
    machine.CreateTransition(1, 3, [] { return false; });
    machine.CreateTransition(1, 2, [] { return true; });
    machine.UpdateState(0);
    machine.UpdateState(0);
    machine.ChangeState(9);
    machine.DeleteState(3);
    // The second 1 to 3 transition does not displace the first. Changing state uses up the tick,
    // so u3 appears on the next one. The unknown state 9 is ignored, and deleting the current
    // state runs no hook.
    EXPECT_EQ(trace, "+1-1+3u3");
    EXPECT_EQ(machine.GetCurState<Traced>()->stateId, 1);
}

TEST_F(StateMachine, ConditionMayDeleteItsOwnTransition) {
    machine.CreateTransition(1, 2, [&] {
        // The id is 1 * 65,536 + 2, made from both state ids. The condition goes on using its
        // captures after this call, so the machine must keep it alive until it returns.
        machine.DeleteTransition(65'538);
        trace += "?";
        return false;
    });
    machine.UpdateState(0);
    machine.UpdateState(0);
    EXPECT_EQ(trace, "+1?u1u1");
}

}  // namespace
