/*
 * Starts the built program as a child process with a script of steps, and reads back the pictures
 * it leaves in its working folder.
 */
#include "support/played_sample.h"

Process::Result PlayedSample::Play(const std::string& steps, Options options) {
    options.push_back("--headless");
    return PlayDrawn(steps, std::move(options));
}

Process::Result PlayedSample::PlayDrawn(const std::string& steps, Options options) {
    // These words go in front because env takes its settings before the program's name, and the
    // caller's options must follow the fixture's to replace them. The steps file and the shots
    // share the folder given to -C.
    options.insert(options.begin(), {"env", "-C", folder.path(), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                     Built("qxshell"), "--package", Built("sample/package"), "--data", data.path(),
                                     "--play", folder.Write("steps", steps + "\nquit\n")});
    return RunProgram(std::move(options));
}

void PlayedSample::Consent() { data.Write("preferences.json", R"({"PrivacyAgreed_com.example.qxsample_1.0.0": 1})"); }

std::shared_ptr<runtime::Texture> PlayedSample::Shot(const std::string& name) const {
    return runtime::Texture::Decode(folder.Read(name));
}
