/*
 * Times the start-up's splash and logo overlay with routines. UIBg waits, swaps its logo for the
 * second image, waits for the local cache and then picks the next scene from the stored consent.
 * UILogo may have several waits running on one object: the first to end takes `Finish` and
 * destroys the object, and the later ones find nothing left to do. Each of the two classes keeps
 * its current instance in a static reference.
 */
#include "startup/screens/splash.h"

#include "core/logging/debugger.h"
#include "runtime/assets/resources.h"
#include "runtime/loop/application.h"
#include "runtime/scene/scenes.h"
#include "script/override.h"
#include "storage/settings/local_cache.h"

using namespace runtime;

namespace {

constexpr double splashSeconds = 4;
constexpr float overlaySeconds = 1.5f;

}  // namespace

const Description UIBg::description = Describe<UIBg, Component>("UIBg")
                                          .HiddenField("imgLogo", &UIBg::imgLogo)
                                          .HiddenField("imgFont", &UIBg::imgFont)
                                          .HiddenField("imgBg", &UIBg::imgBg)
                                          .Message("DestoryThis", &UIBg::DestoryThis);

UIBg::UIBg() { OVERRIDABLE_NEW(UIBg); }

UIBg* UIBg::Instance() {
    OVERRIDABLE_STATIC(Instance);
    return mInstance;
}

void UIBg::OnCreate() {
    OVERRIDABLE(OnCreate);
    mInstance = this;
}

void UIBg::OnStart() {
    OVERRIDABLE(OnStart);
    if (imgBg) imgBg->SetActive(true);
    StartRoutine(ShowLogo());
}

Routine UIBg::ShowLogo() {
    OVERRIDABLE_ROUTINE(ShowLogo);
    co_await Seconds(splashSeconds);
    if (imgLogo) imgLogo->SetActive(false);
    if (imgFont) imgFont->SetActive(true);
    co_await LeaveScene();
}

// The test comes after NextFrame, so at least one frame passes even when the cache already exists.
// There is no time limit.
Routine UIBg::LeaveScene() {
    OVERRIDABLE_ROUTINE(LeaveScene);
    // The host makes the cache once it has consent. Leaving before that would take its panel away unanswered.
    do co_await NextFrame();
    while (!LocalCacheLuaCtr::instance);

    const bool isAndroid = Application::platform() == Platform::Android;
    // Other platforms skip the stored answer and go straight to "Logon". On Anything but "1"
    // Android goes to "Privacy": with "0", for example, `isAgree != agreeture` holds.
    if (isAndroid) {
        isAgree = LocalCacheLuaCtr::instance->ReadPrefs(0, isAgreeType, "0");
        Debugger::Log(isAgree);
    }
    Scenes::LoadAsync(isAndroid && isAgree != agreeture ? "Privacy" : "Logon");
}

void UIBg::DestoryThis() {
    OVERRIDABLE(DestoryThis);
    sceneObject().SetActive(false);
}

const Description UILogo::description = Describe<UILogo, Component>("UILogo")
                                            .HiddenField("m_panelLogo", &UILogo::m_panelLogo)
                                            .HiddenField("imgLogo", &UILogo::imgLogo)
                                            .HiddenField("imgFont", &UILogo::imgFont)
                                            .Message("DestoryThis", &UILogo::DestoryThis);

UILogo::UILogo() { OVERRIDABLE_NEW(UILogo); }

UILogo& UILogo::Instance() {
    OVERRIDABLE_STATIC(Instance);
    if (!mInstance) mInstance = &SceneObject::Create("UILogoInstance").AddComponent<UILogo>();
    return *mInstance;
}

void UILogo::OnCreate() {
    OVERRIDABLE(OnCreate);
    // Each instance starts this wait, so a delay given to Active can shorten its life but not
    // extend it: 0.5 ends first, while 3 is overtaken by the 1.5 s counted from creation.
    StartRoutine(FinishAfter(overlaySeconds));
}

void UILogo::Active(float delay, std::function<void()> action) {
    OVERRIDABLE(Active, delay, action);
    if (myObj) {
        myObj->SetActive(true);
    } else {
        const auto panel = Resources::Load<SceneObject>("StartPrefab/PanelUpDate");
        const SceneObject* layer = SceneObject::Find("CanvasMain/InfoLayer");
        // Checked before anything is instantiated, so a failure leaves no half-built overlay
        // behind.
        if (!panel || !layer) throw std::runtime_error("UILogo needs StartPrefab/PanelUpDate and CanvasMain/InfoLayer");
        myObj = &SceneObject::Instantiate(*panel, &layer->transform());
        // The panel gets a UILogo of its own, with its own 1.5 s wait, and Instance returns that
        // one from here on. The action and the delay below stay with this object.
        mInstance = &myObj->AddComponent<UILogo>();
    }
    // An empty action leaves an earlier `Finish` in place.
    if (action) Finish = std::move(action);
    StartRoutine(FinishAfter(delay));
}

Routine UILogo::FinishAfter(float seconds) {
    OVERRIDABLE_ROUTINE(FinishAfter, seconds);
    co_await Seconds(seconds);
    // Taken, since two waits may end in one frame.
    if (const auto finish = std::exchange(Finish, nullptr)) Guarded(finish);
    // `Finish` or another wait may already have destroyed the object.
    if (!IsDestroyed()) DestoryThis();
}

void UILogo::DestoryThis() {
    OVERRIDABLE(DestoryThis);
    sceneObject().Destroy();
}

const Description ShowVideoLogo::description = Describe<ShowVideoLogo, Component>("ShowVideoLogo");

ShowVideoLogo::ShowVideoLogo() { OVERRIDABLE_NEW(ShowVideoLogo); }
