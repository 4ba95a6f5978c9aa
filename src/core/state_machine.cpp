#include "core/state_machine.h"

#include <algorithm>

#include "script/override.h"

namespace Engine {
namespace {

int TagOf(int source, int dest) { return static_cast<int>((static_cast<uint32_t>(source) << 16) + dest); }

}  // namespace

FSMTransition::FSMTransition(int tag, int source, int dest, FSMachine& machine, ConditionCallback condition)
    : tag(tag), source(source), dest(dest), m_stateMachine(&machine), m_transCondition(condition) {
    OVERRIDABLE_NEW(FSMTransition, tag, source, dest, machine, condition);
}

bool FSMTransition::TrySwitch() {
    OVERRIDABLE(TrySwitch);
    if (!m_transCondition()) return false;
    m_stateMachine->ChangeState(dest);
    return true;
}

FSMState::FSMState() { OVERRIDABLE_NEW(FSMState); }

FSMachine* FSMState::StateMachine() const {
    OVERRIDABLE(StateMachine);
    return mStateMachine;
}

void FSMState::SetStateMachine(FSMachine* machine) {
    OVERRIDABLE(SetStateMachine, machine);
    mStateMachine = machine;
}

bool FSMState::TrySwitch() {
    OVERRIDABLE(TrySwitch);
    const auto snapshot = mTransDic;
    return std::ranges::any_of(snapshot, [](const auto& transition) { return transition->TrySwitch(); });
}

void FSMState::AddTransition(std::shared_ptr<FSMTransition> trans) {
    OVERRIDABLE(AddTransition, trans);
    if (trans && !ContainsTrans(trans->tag)) mTransDic.push_back(std::move(trans));
}

void FSMState::RemoveTransition(int transTag) {
    OVERRIDABLE(RemoveTransition, transTag);
    std::erase_if(mTransDic, [=](const auto& transition) { return transition->tag == transTag; });
}

bool FSMState::ContainsTrans(int transTag) const {
    OVERRIDABLE(ContainsTrans, transTag);
    return std::ranges::any_of(mTransDic, [=](const auto& transition) { return transition->tag == transTag; });
}

FSMachine::FSMachine(runtime::Value actor) : mActor(actor) { OVERRIDABLE_NEW(FSMachine, actor); }

runtime::Value FSMachine::Actor() const {
    OVERRIDABLE(Actor);
    return mActor;
}

void FSMachine::CreateState(std::shared_ptr<FSMState> state) {
    OVERRIDABLE(CreateState, state);
    if (!state) return;
    if (!mStateDic.emplace(state->stateId, state).second) throw std::invalid_argument("the state's id is taken");
    state->SetStateMachine(this);
    if (!mDefaultState) mDefaultState = state;
}

void FSMachine::SetDefaulState(int id) {
    OVERRIDABLE(SetDefaulState, id);
    if (const auto state = Find(id)) mDefaultState = state;
}

void FSMachine::DeleteState(int stateId) {
    OVERRIDABLE(DeleteState, stateId);
    const auto removed = mStateDic.extract(stateId);
    if (removed && removed.mapped() == mCurState) mCurState = mDefaultState;
}

void FSMachine::ChangeState(int stateId) {
    OVERRIDABLE(ChangeState, stateId);
    const auto next = Find(stateId);
    if (!next) return;
    if (const auto previous = mCurState) previous->OnExit();
    mCurState = next;
    next->OnEnter();
}

void FSMachine::UpdateState(float deltaTime) {
    OVERRIDABLE(UpdateState, deltaTime);
    const auto current = mCurState;
    if (!current) throw std::logic_error("no state has been entered");
    if (!current->TrySwitch()) current->OnUpdate(deltaTime);
}

void FSMachine::CreateTransition(int source, int dest, ConditionCallback transCallback) {
    OVERRIDABLE(CreateTransition, source, dest, transCallback);
    const int tag = TagOf(source, dest);
    const auto from = Find(source);
    if (!transCallback || !from || !Find(dest) || mTransDic.contains(tag)) return;
    const auto transition = std::make_shared<FSMTransition>(tag, source, dest, *this, std::move(transCallback));
    mTransDic[tag] = transition;
    from->AddTransition(transition);
}

void FSMachine::DeleteTransition(int source, int dest) {
    OVERRIDABLE(DeleteTransition, source, dest);
    DeleteTransition(TagOf(source, dest));
}

void FSMachine::DeleteTransition(int tag) {
    OVERRIDABLE(DeleteTransition, tag);
    const auto removed = mTransDic.extract(tag);
    if (const auto from = removed ? Find(removed.mapped()->source) : nullptr) from->RemoveTransition(tag);
}

std::shared_ptr<FSMState> FSMachine::Find(int id) const {
    OVERRIDABLE(Find, id);
    const auto found = mStateDic.find(id);
    return found == mStateDic.end() ? nullptr : found->second;
}

}  // namespace Engine
