#pragma once

#include "runtime/scene/scene_object.h"

namespace runtime {
class Image;
class Text;
}  // namespace runtime

/// The panel of the start-up chain: the progress of unpacking, the question before a download, and the download's
/// progress. It is made from the template "StartPrefab/PanelUpDate", below "CanvasMain/NormalLayer".
class UIUpdate final : public runtime::Component {
public:
    static const runtime::Description description;
    /// The user has declined the update.
    static inline bool isGiveUpUpdate = false;

    UIUpdate();
    /// While there is no panel, a stand-in whose `Show` builds one and whose other operations do nothing.
    static UIUpdate& Instance();

    void Show(const std::function<void()>& action);
    void HideThisPanel();

    void SetSolveResProgress(float fill, bool done);
    /// Prepares the question, with one button when forced, and shows or hides the progress area.
    void CheckShowUpdate(bool isforce, bool showtip);
    /// Shows or hides the question.
    void SetUpdate(bool show);
    /// One more file of that size has been downloaded; `value` is not used.
    void CallBack(bool isDone, float value, int64_t size);

    void SetProgress(const std::string& text, float fill);
    void SetTxtTip(const std::string& text);
    void HideProgressTip();
    /// Bytes as MiB.
    float GetMString(int64_t bytes);

private:
    static constexpr const char* szTip = "M";
    static constexpr const char* m_tipSolveRes = "正在解压资源（不消耗流量）";
    static constexpr const char* m_tipSolveResDone = "资源解压完成！";
    /// Seconds between two tips.
    static constexpr double m_fClickCd = 2;

    void OnCreate() override;
    void OnFrame() override;
    void OnClickBtnSure();
    void OnClickBtnOk();
    void OnClickBtnCancel();
    void BeginDownload(std::initializer_list<runtime::SceneObject*> spentButtons);

    static inline runtime::Ref<UIUpdate> mInstance;
    /// The bytes downloaded so far.
    static inline uint64_t m_lFileSize = 0;

    runtime::Ref<runtime::Image> imgLoading;
    runtime::Ref<runtime::Text> txtContentValue, txtLoading, txtTips;
    runtime::Ref<runtime::SceneObject> btnUpdate, btnQuit, btnOk;
    /// The question area and the progress area.
    runtime::Ref<runtime::Transform> tranPanleUpdate, tranPanelTip;
    runtime::Ref<runtime::SceneObject> myObj;
    /// The effect that moves along the bar, and its ends. They are read on each use, since the screen may change.
    runtime::Ref<runtime::SceneObject> m_LiZi;
    runtime::Ref<runtime::Transform> m_PosStart, m_PosEnd;

    std::vector<std::string> TishiTable;
    double m_fLastClickTime = 0;
    bool m_bStartLoadingTipText = false;
};
