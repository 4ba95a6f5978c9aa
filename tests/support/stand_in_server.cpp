/*
 * Starts qxserve as a child process and returns once it listens. The overlay file in a temporary
 * folder links the two sides: its path goes to the server on the command line, and Use and Url
 * read it back as settings.
 */
#include "support/stand_in_server.h"

#include "core/config/settings.h"
#include "runtime/io/files.h"

namespace {

std::vector<std::string> Command(const std::string& overlay, std::vector<std::string> options) {
    options.insert(options.begin(),
                   {Built("qxserve"), "--settings", Built("sample/package/settings.json"), "--overlay", overlay});
    return options;
}

}  // namespace

StandInServer::StandInServer(const std::vector<std::string>& options)
    : StandInServer(std::make_shared<TempFolder>(), options) {}

// The base class starts the program before folder_ is set, so the folder has to exist already and
// comes in as an argument.
StandInServer::StandInServer(std::shared_ptr<TempFolder> folder, const std::vector<std::string>& options)
    : Process(Command(*folder / "overlay.json", options)), folder_(folder) {
    if (!WaitFor("listening on")) throw std::runtime_error("qxserve did not start: " + err());
}

void StandInServer::Use() const { Settings::Current().Merge(runtime::files::Read(overlay()), overlay()); }

std::string StandInServer::Url(const std::string& path) const {
    // Settings of its own, so that asking for an address leaves the process's current ones alone.
    Settings settings;
    settings.Merge(runtime::files::Read(overlay()), overlay());
    return settings.webService.url + path;
}
