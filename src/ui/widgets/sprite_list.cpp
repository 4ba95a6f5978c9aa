/*
 * Turns a number into characters, looks each one up in a map of sprites and puts it into a slot,
 * then spaces the slots along a line. SetNum fits the row to its number and SetNumEx takes the row
 * as it is, but both end in Spell, which calls ListToLine. Init collects the slots, on creation or
 * when a number comes earlier. The animations move the row, its slots or its parent, and check
 * that the component still exists before they call back into it.
 */
#include "ui/widgets/sprite_list.h"

#include <fmt/core.h>

#include "runtime/base/random.h"
#include "script/override.h"
#include "ui/relays/relay.h"

using namespace runtime;

namespace {

/// The share of the row that lies left of its anchor; nothing for an unknown alignment.
std::optional<float> ShareBeforeAnchor(SpriteList::EmListType type) {
    using enum SpriteList::EmListType;
    if (type == Left) return 0.0f;
    if (type == Center) return 0.5f;
    if (type == Right) return 1.0f;
    return std::nullopt;
}

/// The tween outlives a component that is destroyed without its object.
std::function<void()> WhileAlive(Ref<SpriteList> list, void (SpriteList::*method)()) {
    return [list, method] {
        if (list) (list.get()->*method)();
    };
}

}  // namespace

const Description SpriteList::description = Describe<SpriteList, Component>("SpriteList")
                                                .Field("m_emListType", &SpriteList::m_emListType)
                                                .Field("m_v2StartPos", &SpriteList::m_v2StartPos)
                                                .Field("m_fPix", &SpriteList::m_fPix)
                                                .Message("Init", &SpriteList::Init)
                                                .Message("ShowAni1", &SpriteList::ShowAni1)
                                                .Message("Ani2DoneCallBack", &SpriteList::Ani2DoneCallBack)
                                                .Message("StopAni2", &SpriteList::StopAni2)
                                                .Message("AniDone", &SpriteList::AniDone)
                                                .Message("ShowAni3", &SpriteList::ShowAni3);

SpriteList::SpriteList() { OVERRIDABLE_NEW(SpriteList); }

void SpriteList::OnCreate() {
    OVERRIDABLE(OnCreate);
    Init();
}

void SpriteList::Init() {
    OVERRIDABLE(Init);
    // SetNum and SetNumEx test this flag, so that they work on a component whose OnCreate has not
    // run yet.
    m_bInit = true;
    // A row that is given its number while inactive comes here twice.
    m_spNumList.clear();
    for (Transform* child : transform().children()) {
        child->sceneObject().SetActive(true);
        // The order of the children becomes the order of the characters, so the first child shows
        // the leading one. Children without an image are left out.
        if (auto* image = child->GetComponent<Image>()) m_spNumList.emplace_back(image);
    }
}

void SpriteList::SetNum(int iNum, const Sprites& dtySprite, int nfPix) {
    OVERRIDABLE(SetNum, iNum, dtySprite, nfPix);
    if (iNum < 0) throw std::invalid_argument("a number without a sign cannot be negative");
    if (!m_bInit) Init();
    // Without a first slot there is nothing to copy, so the number is dropped silently.
    if (m_spNumList.empty()) return;

    const std::string digits = std::to_string(iNum);
    // The row grows by copies of its first slot under the same parent: 120 in a row of two slots
    // makes one copy. The copies stay for later numbers.
    while (m_spNumList.size() < digits.size()) {
        const Image& first = *m_spNumList.at(0);
        const SceneObject& copy = SceneObject::Instantiate(first.sceneObject(), first.transform().parent());
        copy.transform().SetLocalScale({1, 1, 1});
        m_spNumList.emplace_back(copy.GetComponent<Image>());
    }
    // Slots beyond the number are switched off but kept in the list: 7 in a row of three disables
    // the second and the third. Spell enables them again when a longer number needs them.
    for (size_t index = digits.size(); index < m_spNumList.size(); ++index) m_spNumList[index]->SetEnabled(false);
    // The spacing has to be set before Spell, which already places the slots by it.
    m_fPix = static_cast<float>(nfPix);
    Spell(digits, dtySprite);
}

void SpriteList::SetNumEx(int iNum, const Sprites& dtySprite) {
    OVERRIDABLE(SetNumEx, iNum, dtySprite);
    if (!m_bInit) Init();
    // The sign takes a slot of its own, also for zero: 5 gives "+5", -12 gives "-12" and 0 gives
    // "+0". The length is checked before a slot is touched, so a number that does not fit leaves
    // the row unchanged.
    const std::string characters = fmt::format("{:+}", iNum);
    if (characters.size() > m_spNumList.size()) {
        throw std::invalid_argument(fmt::format("{} does not fit into {} slots", characters, m_spNumList.size()));
    }
    Spell(characters, dtySprite);
}

void SpriteList::Spell(const std::string& characters, const Sprites& sprites) {
    OVERRIDABLE(Spell, characters, sprites);
    // ShowAni2 later reads this count, so that only the slots in use hop.
    m_iEffectNum = static_cast<int>(characters.size());
    for (size_t index = 0; index < characters.size(); ++index) {
        const auto found = sprites.find(characters.substr(index, 1));
        // The index still moves on, so a missing sprite leaves its place in the row and the
        // characters after it do not close up.
        if (found == sprites.end()) continue;
        Image& slot = *m_spNumList.at(index);
        slot.SetSprite(found->second);
        slot.SetEnabled(true);
    }
    ListToLine(m_iEffectNum);
}

void SpriteList::ListToLine(int iTotalLength) {
    OVERRIDABLE(ListToLine, iTotalLength);
    if (iTotalLength > std::ssize(m_spNumList)) throw std::out_of_range("the row has fewer slots than that");
    const std::optional<float> before = ShareBeforeAnchor(m_emListType);
    if (!before) return;
    for (int index = 0; index < iTotalLength; ++index) {
        // Three slots that are 35 apart stand at -35, 0 and 35 from the start position when
        // centred, at 0, 35 and 70 when aligned left, and at -70, -35 and 0 when aligned right.
        const float steps = static_cast<float>(index) - *before * static_cast<float>(iTotalLength - 1);
        m_spNumList.at(index)->rectTransform().SetAnchoredPosition(m_v2StartPos + Vector2{m_fPix * steps, 0});
    }
}

void SpriteList::ShowAni1() {
    OVERRIDABLE(ShowAni1);
    constexpr Vector3 small{0.5f, 0.5f, 0};
    Transform& row = transform();
    // Both moves aim at heights above this one, so the second adds 5 to the first and not 10.
    const float y = row.position().y;
    row.SetLocalScale(small);
    // The waits and motions add up to 1 second, and the random wait at the front adds up to 0.1,
    // so that rows which appear together do not move in step. Each Join runs beside the move
    // before it.
    Tween::Sequence(row)
        ->AppendInterval(RandomBetween(0, 0.1f))
        .Append(Motion::MoveY(row, y + 5, 0.2f))
        .Join(Motion::Scale(row, {1, 1, 0}, 0.2f))
        .AppendInterval(0.5f)
        .Append(Motion::MoveY(row, y + 10, 0.3f))
        .Join(Motion::Scale(row, small, 0.3f))
        .OnComplete(WhileAlive(this, &SpriteList::AniDone));
}

void SpriteList::ShowAni2(std::function<void()> acCallBack) {
    OVERRIDABLE(ShowAni2, acCallBack);
    // The running sequence is dropped together with its callback, which the next line replaces.
    if (m_seqCur) m_seqCur->Kill();
    m_acCallBack = std::move(acCallBack);
    m_seqCur = Tween::Sequence(transform());
    m_seqCur->AppendInterval(0.5f);
    // The hops follow one another: three characters take 0.5 + 2 * (3 * 0.3 + 0.3) = 2.9 seconds.
    for (int round = 0; round < 2; ++round) {
        for (int index = 0; index < m_iEffectNum; ++index) {
            Transform& slot = m_spNumList.at(index)->transform();
            // The hop ends where the slot stands now, so the row has to be placed before this is
            // called.
            m_seqCur->Append(Motion::LocalJump(slot, slot.localPosition(), 20, 1, 0.3f));
        }
        m_seqCur->AppendInterval(0.3f);
    }
    m_seqCur->OnComplete(WhileAlive(this, &SpriteList::Ani2DoneCallBack));
}

void SpriteList::Ani2DoneCallBack() {
    OVERRIDABLE(Ani2DoneCallBack);
    // This is cleared before the callback runs: a callback that calls ShowAni2 again stores a new
    // sequence here, which a later clearing would lose.
    m_seqCur = nullptr;
    Relay(m_acCallBack);
}

void SpriteList::StopAni2() {
    OVERRIDABLE(StopAni2);
    if (m_seqCur) m_seqCur->Kill();
    m_seqCur = nullptr;
}

void SpriteList::AniDone() {
    OVERRIDABLE(AniDone);
    sceneObject().Destroy();
}

void SpriteList::ShowAni3() {
    OVERRIDABLE(ShowAni3);
    transform().SetLocalScale({0.3f, 0.3f, 0});
    sceneObject().Destroy(1);
}

Routine SpriteList::MoveAndHide() {
    OVERRIDABLE_ROUTINE(MoveAndHide);
    // The caller starts it, maybe on a component that outlives this one.
    const Ref self(this);
    co_await Seconds(2.5);
    // The component is checked first, because sceneObject() may not be called on one that is gone.
    // A row without a parent has nothing to lift, and ends here without calling back.
    if (!self || !sceneObject().parent()) co_return;
    const Ref parent(sceneObject().parent());
    Tween::Play(Motion::LocalMove(parent->transform(), {0, 100, 0}, 0.5f));
    Tween::Play(Motion::Scale(parent->transform(), {1.2f, 1.2f, 1.2f}, 0.5f));

    // This is a little longer than the two motions of 0.5 seconds, so they are over before the
    // parent goes.
    co_await Seconds(0.6);
    if (!self) co_return;
    // The callback is the one that was last given to ShowAni2. It may destroy the parent itself,
    // hence the check after it.
    Relay(m_acCallBack);
    if (parent) parent->Destroy(0.01f);
}
