#pragma once

#include "runtime/scene/scene_object.h"

namespace runtime {
class Text;
}

/// The shell's own message box, for the time before the scripts have an interface. It keeps one prompt at a time.
/// Its object has the children "txtContentValue", "btnYesOne", "btnYes" and "btnExit".
class UITips final : public runtime::Component {
public:
    /// Takes true for a confirm button, false for cancel.
    using DegTipCallBack = std::function<void(bool isOK)>;

    static const runtime::Description description;

    UITips();
    /// The message box that was created last; null when there is none.
    static UITips* Instance();

    /// While an earlier prompt's callback still waits for its answer, that prompt is shown and this one is dropped.
    void ShowSysMsg(const std::string& msg, bool isOnlyYes, DegTipCallBack callBack);
    /// A pending prompt stays pending.
    void HideThisPanel();
    /// Whether a prompt's callback waits for its answer.
    bool isPending() const;

    void BtnClickToDoYes();
    void BtnClickToDoSure();
    void BtnClickToDoExit();

private:
    void OnCreate() override;
    void OnFocus(bool focused) override;

    void Answer(bool isOK);

    static inline runtime::Ref<UITips> mInstance;

    runtime::Ref<runtime::Text> txtContent;
    runtime::Ref<runtime::SceneObject> btnYes, btnExit, btnYesOne;
    runtime::Ref<runtime::Transform> myTran;
    runtime::Ref<runtime::SceneObject> myObj;
    DegTipCallBack degBtnCallBack;
};
