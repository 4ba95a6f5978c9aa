#pragma once

#include <gmock/gmock.h>

#include "runtime/graphics/texture.h"
#include "support/process.h"

/// Plays the real program on the sample package. All runs of one test share a data folder.
class PlayedSample : public testing::Test {
public:
    using Options = std::vector<std::string>;

    /// The steps of `--play`, one a line; `quit` follows them. Options given here replace the fixture's.
    /// The first runs headless; the second draws off-screen, and so can take shots.
    Process::Result Play(const std::string& steps, Options options = {});
    Process::Result PlayDrawn(const std::string& steps, Options options = {});

    /// Stores the consent, so that a run starts without the question.
    void Consent();
    /// The picture that a step such as "shot hall.png" has taken.
    std::shared_ptr<runtime::Texture> Shot(const std::string& name) const;

    const TempFolder data;
    /// The program's working folder.
    const TempFolder folder;
};
