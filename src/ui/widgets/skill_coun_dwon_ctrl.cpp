/*
 * Counts a remaining time down in a routine, one step a frame, and draws it as a share of the
 * whole. SetCD only stores the numbers; SetStartCD or the next enabling starts the routine. The
 * routine reads the fields anew each frame, so a change of speed, pause or time acts on a
 * countdown that is already running.
 */
#include "ui/widgets/skill_coun_dwon_ctrl.h"

#include "runtime/loop/time.h"
#include "script/override.h"

using namespace runtime;

const Description SkillCounDwonCtrl::description = Describe<SkillCounDwonCtrl, Component>("SkillCounDwonCtrl");

SkillCounDwonCtrl::SkillCounDwonCtrl() { OVERRIDABLE_NEW(SkillCounDwonCtrl); }

void SkillCounDwonCtrl::OnCreate() {
    OVERRIDABLE(OnCreate);
    cdImage = GetComponent<Image>();
    ShowFill(0);
    isPause = false;
    timeSpeed = 1;
}

void SkillCounDwonCtrl::OnEnable() {
    OVERRIDABLE(OnEnable);
    // The flag and the time left outlast a disabling, so the countdown goes on from where it
    // stood.
    if (isStartCD && !cdRoutine.IsRunning()) cdRoutine = StartRoutine(CdTick());
}

void SkillCounDwonCtrl::OnDisable() {
    OVERRIDABLE(OnDisable);
    cdRoutine.Stop();
}

void SkillCounDwonCtrl::SetCD(float maxValue, float initCD) {
    OVERRIDABLE(SetCD, maxValue, initCD);
    maxCD = maxValue;
    remainCD = initCD;
}

void SkillCounDwonCtrl::SetTimeSpeed(float value) {
    OVERRIDABLE(SetTimeSpeed, value);
    timeSpeed = value;
}

void SkillCounDwonCtrl::SetGamePause(bool value) {
    OVERRIDABLE(SetGamePause, value);
    isPause = value;
}

void SkillCounDwonCtrl::SetStartCD(bool value) {
    OVERRIDABLE(SetStartCD, value);
    isStartCD = value;
    // The old routine ends first, or two of them would subtract from the same time.
    cdRoutine.Stop();
    if (value && isActiveAndEnabled()) cdRoutine = StartRoutine(CdTick());
}

void SkillCounDwonCtrl::Stop() {
    OVERRIDABLE(Stop);
    remainCD = 0;
    ShowFill(0);
}

Routine SkillCounDwonCtrl::CdTick() {
    OVERRIDABLE_ROUTINE(CdTick);
    while (remainCD > 0) {
        if (!isPause) {
            remainCD -= Time::deltaTime() * timeSpeed;
            // With 2 of 8 seconds left the fill is 0.25.
            ShowFill(remainCD / maxCD);
        }
        co_await NextFrame();
    }
    // Stop also leads here: it sets the time to 0, and the loop ends at its next check, even
    // during a pause.
    isStartCD = false;
}

void SkillCounDwonCtrl::ShowFill(float amount) {
    OVERRIDABLE(ShowFill, amount);
    if (cdImage) cdImage->SetFillAmount(amount);
}
