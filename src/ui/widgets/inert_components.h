/*
 * Declares three components that have no fields and override no step of a component's life; each
 * adds a description and a constructor to the base, and one a method besides.
 */
#pragma once

#include "runtime/scene/component.h"

// Components that do nothing, but that templates and scripts name.

class MediaPlayerHelper final : public runtime::Component {
public:
    static const runtime::Description description;

    MediaPlayerHelper();

    void OpenMedia(const std::string& path, bool autoPlay);
};

class TimelinePause final : public runtime::Component {
public:
    static const runtime::Description description;

    TimelinePause();
};

class ButtonScaleOnPress final : public runtime::Component {
public:
    static const runtime::Description description;

    ButtonScaleOnPress();
};
