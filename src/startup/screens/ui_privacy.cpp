/*
 * Asks for consent in the scene "Privacy" and stores the answer. OnCreate finds the nodes, builds
 * the texts and wires the clicks while the panel is hidden; OnStart then shows it, or goes on to
 * "Logon" when Android already has consent stored. The `documents` table is shared by the links in
 * the texts, the six buttons and OnClickGoUrl. Accepting leads to "Logon"; refusing first opens
 * `Tishi`, and only the refusal wired to `JuJue` loads "FalseModel".
 */
#include "startup/screens/ui_privacy.h"

#include <span>

#include <fmt/core.h>

#include "core/config/settings.h"
#include "core/logging/debugger.h"
#include "runtime/base/strings.h"
#include "runtime/loop/application.h"
#include "runtime/scene/scenes.h"
#include "script/override.h"
#include "storage/settings/local_cache.h"
#include "ui/text/hyper_link_text.h"

using namespace runtime;

namespace {

// `name` is both the title shown in a link and the target the link reports when clicked, so
// OnClickGoUrl can find the row by it.
struct Document {
    const char* name;
    void (UIPrivacy::*open)();
};

// The order matters. WireClicks pairs the rows with btn1 to btn6 by position, and the short
// variant offers just the first two.
constexpr Document documents[] = {
    {"用户协议", &UIPrivacy::OnClickBtnGoUrl},
    {"个人信息保护政策", &UIPrivacy::OnClickBtnGoUrl2},
    {"个人信息保护政策概要", &UIPrivacy::OnClickBtnGourlsummary},
    {"第三方信息共享清单", &UIPrivacy::OnClickBtnGourlPerson},
    {"个人信息收集清单", &UIPrivacy::OnClickBtnGourlShouJi},
    {"应用权限列表", &UIPrivacy::OnClickBtnGourlQuanXian},
};

// Puts the links one after another with no separator; the title brackets are shown but are not
// part of the link's target.
std::string LinksTo(std::span<const Document> linked) {
    std::string links;
    for (const Document& document : linked)
        links += fmt::format("<a href={0}><color=#FF513BFF>《{0}》</color></a>", document.name);
    return links;
}

/// Clear space, as wide as so many Chinese characters.
std::string Blank(size_t length) { return "<color=#00000000>" + ToUtf8(std::u32string(length, U'缩')) + "</color>"; }

/// Fills in the wording, indents its paragraphs, and pads the end of the scrolling area.
std::string BodyOf(const std::string& wording, const std::string& links) {
    const std::string& contact = Settings::Current().compliance.contactEmail;
    // Filled in before the indenting below, so line breaks inside the inserted values are indented
    // too.
    const std::string filled = ReplaceAll(ReplaceAll(wording, "{links}", links), "{contact}", contact);
    // The first paragraph has no line break before it and gets its indent separately. Two
    // paragraphs become indent, first, break, indent, second, and then 54 blank characters.
    return Blank(2) + ReplaceAll(filled, "\n", "\n" + Blank(2)) + Blank(54);
}

// Throws with the parent's name and the path, so a scene with a different layout stops OnCreate at
// the first missing child instead of failing later on a null.
SceneObject& Child(Transform& parent, const char* path) {
    Transform* child = parent.Find(path);
    if (!child) throw std::runtime_error(fmt::format("{} has no child {}", parent.name(), path));
    return child->sceneObject();
}

}  // namespace

const Description UIPrivacy::description = Describe<UIPrivacy, Component>("UIPrivacy")
                                               .HiddenField("btn1", &UIPrivacy::btn1)
                                               .HiddenField("btn2", &UIPrivacy::btn2)
                                               .HiddenField("btn3", &UIPrivacy::btn3)
                                               .HiddenField("btn4", &UIPrivacy::btn4)
                                               .HiddenField("btn5", &UIPrivacy::btn5)
                                               .HiddenField("btn6", &UIPrivacy::btn6)
                                               .HiddenField("Tishi", &UIPrivacy::Tishi)
                                               .HiddenField("Agree", &UIPrivacy::Agree)
                                               .HiddenField("JuJue", &UIPrivacy::JuJue)
                                               .HiddenField("YinSi", &UIPrivacy::YinSi)
                                               .HiddenField("ImageTitle", &UIPrivacy::ImageTitle)
                                               .HiddenField("ImageTitle_qmvr", &UIPrivacy::ImageTitle_qmvr)
                                               .HiddenField("ImageTitle_dovra", &UIPrivacy::ImageTitle_dovra)
                                               .HiddenField("ImageSmallTitle", &UIPrivacy::ImageSmallTitle)
                                               .HiddenField("ImageSmallTitle_qmvr", &UIPrivacy::ImageSmallTitle_qmvr)
                                               .HiddenField("ImageSmallTitle_dovra", &UIPrivacy::ImageSmallTitle_dovra)
                                               .HiddenField("textYinSi", &UIPrivacy::textYinSi);

UIPrivacy::UIPrivacy() { OVERRIDABLE_NEW(UIPrivacy); }

void UIPrivacy::OnCreate() {
    OVERRIDABLE(OnCreate);
    ComplianceScreen::OnCreate();
    myObj = &sceneObject();
    panel = &Child(transform(), "PanelPrivacy").transform();
    // Stays hidden until OnStart has looked at the stored answer, so a user who has already agreed
    // does not see the panel.
    panel->sceneObject().SetActive(false);
    tranPanelPrivacy = &Child(*panel, "PanelContent").transform();

    SceneObject& content = Child(*tranPanelPrivacy, "ScrollView/Viewport/Content");
    textContent = &Child(content.transform(), "Text");
    thisText = textContent->GetComponent<HyperLinkText>();
    yinSiText = textYinSi->GetComponent<HyperLinkText>();
    rectBtn1 = &RectTransform::Of(*btn1);
    rectBtn2 = &RectTransform::Of(*btn2);
    btnAgree = &Child(*tranPanelPrivacy, "Select/ButtonYes");
    btnJuJue = &Child(*tranPanelPrivacy, "Select/ButtonNo");

    // Needs the two texts and the two button rectangles found above.
    ShowChannelTexts();
    StartRoutine(DelayFreeObjToPool(&RectTransform::Of(content), &RectTransform::Of(*textContent), 0.05f));
    WireClicks();
    ShowChannelTitle();
}

void UIPrivacy::ShowChannelTexts() {
    OVERRIDABLE(ShowChannelTexts);
    const auto& wording = Settings::Current().compliance;
    const bool isShort = channelPlatform == "douyin";
    // The short variant links the first two documents, the other all six. Both texts below get the
    // same links.
    const std::string links = LinksTo({documents, isShort ? 2 : std::size(documents)});
    thisText->SetText(BodyOf(isShort ? wording.shortText : wording.longText, links));
    yinSiText->SetText("阅读完整版" + links);
    // The long variant keeps all six buttons where the scene puts them.
    if (!isShort) return;
    // The two buttons that remain are the ones for the two linked documents, and they get new
    // places as the other four are hidden.
    rectBtn1->SetAnchoredPosition({-60, -280});
    rectBtn2->SetAnchoredPosition({183, -280});
    for (const Node& button : {btn3, btn4, btn5, btn6}) button->SetActive(false);
}

void UIPrivacy::WireClicks() {
    OVERRIDABLE(WireClicks);
    // Both texts hand over the target of the clicked link, which is a document's name.
    for (const auto& text : {thisText, yinSiText})
        Ref(text->onHrefClick().get())->Add([self = Ref(this)](const std::string& name) { self->OnClickGoUrl(name); });
    const Document* document = documents;
    // Takes the current row and then steps on: btn1 gets the first row, btn6 the sixth. The list
    // must not be longer than the table. Buttons hidden by the short variant are wired as well.
    for (const Node& button : {btn1, btn2, btn3, btn4, btn5, btn6}) Wire(button, document++->open);
    Wire(btnAgree, &UIPrivacy::OnClickBtnAgree);
    Wire(btnJuJue, &UIPrivacy::OnClickBtnJuJue);
    // `Agree` does the same as the panel's own accept button, but `JuJue` differs from btnJuJue:
    // it is the final refusal, not the one that opens `Tishi`.
    Wire(Agree, &UIPrivacy::OnClickBtnAgree);
    Wire(JuJue, &UIPrivacy::OnClickBtnJuJue2);
    Wire(YinSi, &UIPrivacy::OnClickBtnJYinSi);
}

void UIPrivacy::ShowChannelTitle() {
    OVERRIDABLE(ShowChannelTitle);
    // Union 380 matches with any site, 164 only with site 588. Union 145 with site 224 gets the
    // second title, but IsOwnChannel takes precedence, hence the `!isOwn` below. Exactly one of
    // the three pairs of titles ends up active.
    const bool isOwn = (unionID == "164" && siteID == "588") || unionID == "380" || IsOwnChannel();
    const bool isSecond = !isOwn && unionID == "145" && siteID == "224";
    for (const Node& title : {ImageTitle_qmvr, ImageSmallTitle_qmvr}) title->SetActive(isOwn);
    for (const Node& title : {ImageTitle_dovra, ImageSmallTitle_dovra}) title->SetActive(isSecond);
    for (const Node& title : {ImageTitle, ImageSmallTitle}) title->SetActive(!isOwn && !isSecond);
}

// Frees nothing, whatever its name says: once the wait is over it sets the font size of the body
// text.
Routine UIPrivacy::DelayFreeObjToPool(Ref<RectTransform> content, Ref<RectTransform> text, float seconds) {
    OVERRIDABLE_ROUTINE(DelayFreeObjToPool, content, text, seconds);
    co_await Seconds(seconds);
    thisText->SetFontSize(42);
}

void UIPrivacy::OnStart() {
    OVERRIDABLE(OnStart);
    if (Application::platform() == Platform::Android) {
        // Needs the cache to exist already. UIBg waits for it before it loads this scene.
        isAgree = LocalCacheLuaCtr::instance->ReadPrefs(0, isAgreeType, "0");
        Debugger::Log(isAgree);
        if (isAgree == agreeture) {
            StartRoutine(LoadSceneToLogon());
            // Leaves the panel hidden while the routine waits to change the scene. On other
            // platforms the stored answer is not read and the panel is shown each time.
            return;
        }
    }
    panel->sceneObject().SetActive(true);
}

// Shared by a stored consent and a fresh one. The panel is hidden first, so no further answer can
// be clicked on it during the one-second wait.
Routine UIPrivacy::LoadSceneToLogon() {
    OVERRIDABLE_ROUTINE(LoadSceneToLogon);
    panel->sceneObject().SetActive(false);
    co_await Seconds(1);
    Scenes::Load("Logon");
}

// Compares whole names, which matters because the second document's name is the beginning of the
// third's. A name that is not in the table is logged and otherwise ignored.
void UIPrivacy::OnClickGoUrl(const std::string& text) {
    OVERRIDABLE(OnClickGoUrl, text);
    Debugger::Log(text);
    for (const Document& document : documents) {
        if (text == document.name) (this->*document.open)();
    }
}

// Closes `Tishi` as well, since consent can also be given after a first refusal. The answer is
// saved on every platform, though OnStart reads it only on Android.
void UIPrivacy::OnClickBtnAgree() {
    OVERRIDABLE(OnClickBtnAgree);
    panel->sceneObject().SetActive(false);
    Tishi->SetActive(false);
    // With the panel gone there is no other way on. Consent that cannot be stored is asked for again next time.
    Guarded([this] { LocalCacheLuaCtr::instance->SaveToPrefs(0, isAgreeType, agreeture); });
    StartRoutine(LoadSceneToLogon());
}

void UIPrivacy::OnClickBtnJuJue() {
    OVERRIDABLE(OnClickBtnJuJue);
    Tishi->SetActive(true);
}

// Stores nothing, so the refusal is not remembered and the panel appears again when this scene is
// next loaded.
void UIPrivacy::OnClickBtnJuJue2() {
    OVERRIDABLE(OnClickBtnJuJue2);
    Tishi->SetActive(false);
    Scenes::Load("FalseModel");
}

// Opens the same document as btn2, the table's second row.
void UIPrivacy::OnClickBtnJYinSi() {
    OVERRIDABLE(OnClickBtnJYinSi);
    OnClickBtnGoUrl2();
}

// Hides the component's whole object, not just `panel`. Before OnCreate has set `myObj` the call
// does nothing.
void UIPrivacy::HideThisPanel() {
    OVERRIDABLE(HideThisPanel);
    if (myObj) myObj->SetActive(false);
}
