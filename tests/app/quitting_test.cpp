#include <filesystem>

#include "support/fixtures.h"
#include "support/played_sample.h"
#include "support/stand_in_server.h"

// Whatever start-up is doing when the program is told to quit, it ends with 0 and leaves no thread, leak or race for
// the sanitizers to report.
class Quitting : public PlayedSample {
protected:
    static void ExpectClean(const Process::Result& run, const std::string& stage) {
        EXPECT_EQ(run.status, 0) << stage << "\n" << run.err;
        for (const char* sign : {"Sanitizer", "runtime error:", "terminate called"}) {
            EXPECT_THAT(run.err, Not(HasSubstr(sign))) << stage;
        }
    }

    /// The sample from its first scene, for that many frames, drawn off-screen.
    Process::Result RunFrames(int frames, const StandInServer& server) const {
        return RunProgram({"env", "-C", folder.path(), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                           Built("qxshell"), "--package", Built("sample/package"), "--data", data.path(), "--settings",
                           server.overlay(), "--frames", std::to_string(frames)});
    }
};

TEST_F(Quitting, AtAnyFrameOfStartUp) {
    // Slow enough that the later counts fall in the middle of unpacking, checking and downloading.
    const StandInServer server{"--release", Built("sample/release"), "--rate", "200000"};
    for (const bool hasConsent : {false, true}) {
        for (const int frames : {0, 1, 2, 3, 5, 8, 12, 20, 40, 80}) {
            std::filesystem::remove_all(data.path());
            if (hasConsent) Consent();
            ExpectClean(RunFrames(frames, server), (hasConsent ? "with consent, " : "") + std::to_string(frames));
        }
    }
}

TEST_F(Quitting, OnEveryScreenOfTheSample) {
    const StandInServer server{"--release", Built("sample/release"), "--rate", "200000"};
    const char* const stages[] = {
        "wait PanelPrivacyConfirm",
        "click ButtonSure",
        "click ButtonSure\nwait Hall",
        "click ButtonSure\nclick Tabs/Update",
        "click ButtonSure\nclick Tovrel/Play\nwait Game",
        "click ButtonSure\nclick Tabs/Monsters",
        "click ButtonSure\nclick Tabs/Monsters\nwait Monsters/Ready",
        "click ButtonSure\nclick Tabs/Server",
        "click ButtonSure\nclick Tabs/Server\nwait Plain/Reply\nclick Tabs/Effects",
    };
    for (const char* steps : stages) {
        std::filesystem::remove_all(data.path());
        ExpectClean(PlayDrawn(steps, {"--settings", server.overlay()}), steps);
    }
}
