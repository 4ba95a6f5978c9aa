/*
 * Registers three components under their plain class names; the constructors and OpenMedia hold
 * nothing but the hook for a script override, so without an override OpenMedia ignores both its
 * path and its autoPlay.
 */
#include "ui/widgets/inert_components.h"

#include "script/override.h"

using namespace runtime;

const Description MediaPlayerHelper::description = Describe<MediaPlayerHelper, Component>("MediaPlayerHelper");
const Description TimelinePause::description = Describe<TimelinePause, Component>("TimelinePause");
const Description ButtonScaleOnPress::description = Describe<ButtonScaleOnPress, Component>("ButtonScaleOnPress");

MediaPlayerHelper::MediaPlayerHelper() { OVERRIDABLE_NEW(MediaPlayerHelper); }

void MediaPlayerHelper::OpenMedia(const std::string& path, bool autoPlay) { OVERRIDABLE(OpenMedia, path, autoPlay); }

TimelinePause::TimelinePause() { OVERRIDABLE_NEW(TimelinePause); }

ButtonScaleOnPress::ButtonScaleOnPress() { OVERRIDABLE_NEW(ButtonScaleOnPress); }
