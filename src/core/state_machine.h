#pragma once

#include <functional>
#include <map>
#include <vector>

#include "runtime/base/value.h"

namespace Engine {

class FSMachine;

using ConditionCallback = std::function<bool()>;

/// A way from one state to another, taken when its condition holds.
class FSMTransition : public runtime::Object {
public:
    /// The source's id in the upper 16 bits, plus the destination's.
    const int tag;
    const int source;
    const int dest;

    FSMTransition(int tag, int source, int dest, FSMachine& machine, ConditionCallback condition);

    bool TrySwitch();

private:
    const runtime::Ref<FSMachine> m_stateMachine;
    const ConditionCallback m_transCondition;
};

/// The base of a machine's states.
class FSMState : public runtime::Object {
public:
    int stateId = 0;

    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void OnUpdate(float deltaTime) = 0;

    /// Null until a machine has taken the state.
    FSMachine* StateMachine() const;
    void SetStateMachine(FSMachine* machine);

    /// Takes the first transition whose condition holds, in the order in which they were added.
    bool TrySwitch();
    /// A tag that is present keeps its transition.
    void AddTransition(std::shared_ptr<FSMTransition> trans);
    void RemoveTransition(int transTag);
    bool ContainsTrans(int transTag) const;

protected:
    FSMState();

private:
    runtime::Ref<FSMachine> mStateMachine;
    std::vector<std::shared_ptr<FSMTransition>> mTransDic;
};

/// A finite-state machine. Create the states and then the transitions, enter a state with `ChangeState`, and call
/// `UpdateState` every tick. An id that names no state changes nothing. Callbacks may change the machine.
class FSMachine : public runtime::Object {
public:
    explicit FSMachine(runtime::Value actor);

    /// The owner.
    runtime::Value Actor() const;

    /// The first becomes the default. Throws for an id that is taken.
    void CreateState(std::shared_ptr<FSMState> state);
    void SetDefaulState(int id);
    /// When it was the current state, the default takes its place without any callback.
    void DeleteState(int stateId);
    /// Changing to the current state leaves it and enters it again.
    void ChangeState(int stateId);
    /// A tick that takes a transition updates no state.
    void UpdateState(float deltaTime);

    /// A pair of states that has a transition keeps it.
    void CreateTransition(int source, int dest, ConditionCallback transCallback);
    void DeleteTransition(int source, int dest);
    void DeleteTransition(int tag);

    template <class T>
    T* GetCurState() const {
        return dynamic_cast<T*>(mCurState.get());
    }

private:
    std::shared_ptr<FSMState> Find(int id) const;

    runtime::Value mActor;
    std::map<int, std::shared_ptr<FSMState>> mStateDic;
    std::map<int, std::shared_ptr<FSMTransition>> mTransDic;
    std::shared_ptr<FSMState> mCurState;
    std::shared_ptr<FSMState> mDefaultState;
};

}  // namespace Engine
