#pragma once

#include "runtime/animation/tween.h"
#include "runtime/ui/image.h"

/// Shows a whole number as a row of digit images, which are its children.
class SpriteList final : public runtime::Component {
public:
    enum class EmListType { Left, Center, Right };
    /// By "0" to "9", "+" and "-". A slot whose character is missing stays as it was.
    using Sprites = std::map<std::string, std::shared_ptr<runtime::Sprite>>;

    static const runtime::Description description;

    SpriteList();

    void Init();
    /// Adds and hides slots as needed. Throws for a negative number.
    void SetNum(int iNum, const Sprites& dtySprite, int nfPix);
    /// With a sign. It neither adds nor hides slots, and throws when there are too few.
    void SetNumEx(int iNum, const Sprites& dtySprite);
    /// Places that many slots.
    void ListToLine(int iTotalLength);

    /// Pops up, floats away and is destroyed.
    void ShowAni1();
    /// The digits hop from left to right, twice.
    void ShowAni2(std::function<void()> acCallBack);
    void Ani2DoneCallBack();
    /// Without calling back.
    void StopAni2();
    void AniDone();
    /// Shrinks, and is destroyed a second later.
    void ShowAni3();
    /// After a while lifts the parent, calls back, and destroys the parent.
    runtime::Routine MoveAndHide();

    /// Which part of the row stands at `m_v2StartPos`.
    EmListType m_emListType = EmListType::Center;
    runtime::Vector2 m_v2StartPos;
    /// From one slot to the next.
    float m_fPix = 35;

private:
    void OnCreate() override;

    void Spell(const std::string& characters, const Sprites& sprites);

    std::vector<runtime::Ref<runtime::Image>> m_spNumList;
    bool m_bInit = false;
    int m_iEffectNum = 0;
    std::shared_ptr<runtime::Tween> m_seqCur;
    std::function<void()> m_acCallBack;
};
