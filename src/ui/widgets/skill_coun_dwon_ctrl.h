#pragma once

#include "runtime/ui/image.h"

/// Shows a skill's cooldown as the fill of the image on its object. A countdown rests while it is disabled.
class SkillCounDwonCtrl final : public runtime::Component {
public:
    static const runtime::Description description;

    SkillCounDwonCtrl();

    /// The whole cooldown and what is left of it, in seconds. It shows once the countdown runs.
    void SetCD(float maxValue, float initCD);
    void SetTimeSpeed(float value);
    void SetGamePause(bool value);
    void SetStartCD(bool value);
    /// Skips to the end.
    void Stop();
    runtime::Routine CdTick();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowFill(float amount);

    runtime::Ref<runtime::Image> cdImage;
    bool isStartCD = false;
    float maxCD = 0;
    float remainCD = 0;
    float timeSpeed = 1;
    bool isPause = false;
    runtime::RoutineHandle cdRoutine;
};
