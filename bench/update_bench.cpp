// The update, as the real program runs it, on a generated release of 358 files and 87 MB.

#include <fstream>
#include <random>

#include <fmt/core.h>

#include "measure.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "startup/manifests/xml_manager.h"
#include "support/releases.h"
#include "support/shell_sandbox.h"
#include "support/stand_in_server.h"

namespace files = runtime::files;

namespace {

constexpr int fileCount = 358;
constexpr size_t releaseBytes = 87'000'000;

/// Prints the frame in which it starts, and the process's peak memory so far.
const qxpack::Files entryScript{{"Hall/ScriptLua/LuaMain.lua", R"lua(function InitGame()
    print(Shell.Runtime.Time.frameCount, io.open("/proc/self/status"):read("a"):match("VmHWM:%s*(%d+)"))
    Shell.Runtime.Application.Quit()
end)lua"}};

/// The size of each file of the full release: they run from a tenth of the mean to nearly twice it, and add up to
/// `releaseBytes` exactly.
size_t SizeOf(int number) {
    // The weights run from 1 to 19 and start again; over 358 files they add up to 3,556.
    const auto weight = [](int file) { return static_cast<size_t>(1 + file % 19); };
    size_t weights = 0;
    for (int file = 0; file < fileCount; ++file) weights += weight(file);
    const auto end = [&](int file) {
        size_t before = 0;
        for (int earlier = 0; earlier < file; ++earlier) before += weight(earlier);
        return releaseBytes * before / weights;
    };
    // A size is the distance between two rounded offsets, so rounding errors cannot add up: file 0
    // has 24,465 bytes and file 1 has 48,932. The last offset is exactly `releaseBytes`. The
    // products reach about 3.1e11, which needs a 64-bit `size_t`.
    return end(number + 1) - end(number);
}

/// A release with the first `files` files of art, all new; its other files are those of the old release.
TestRelease Generate(int files) {
    TestRelease release{.rescode = 2, .files = 0, .more = entryScript};
    // The seed is fixed, so a smaller release consists of the very same files as the beginning of
    // a larger one.
    std::mt19937 random;
    for (int number = 0; number < files; ++number) {
        std::string bytes(SizeOf(number), '\0');
        for (char& byte : bytes) byte = static_cast<char>(random());
        // Files 0 to 32 go to the hall, the other 325 to the second module.
        release.more[fmt::format("{}/files/art{}.bin", number < 33 ? "Hall" : "Tovrel", number)] = std::move(bytes);
    }
    return release;
}

/// The old release is packaged and installed.
class Installation : public ShellSandbox {
public:
    struct Start {
        int frame = 0;
        double peakMegabytes = 0;
    };

    Installation() {
        old_.WritePackage(package.path());
        package.Write("settings.json", files::Read(Built("sample/package/settings.json")));
        package.Write("scenes/Start.json", R"({"objects": [{"name": "Main", "components": [{"class": "LuaMain"}]}]})");
        Reset();
    }

    void Reset() const {
        // The folder is removed as a whole, since files left from an update would leave the next
        // run with less to fetch.
        files::Remove(data / "635");
        old_.WriteTo(data / "635");
    }

    /// One run of the program, up to the start of its scripts.
    Start Run(const StandInServer* server) const {
        std::vector<std::string> command{Built("qxshell"), "--package", package.path(),
                                         "--data",         data.path(), "--headless"};
        if (server) command.insert(command.end(), {"--settings", server->overlay()});
        // Lua's `print` puts a tab between its values: "12", a tab and "51200" become frame 12 and
        // 50 MB. A run that ends without printing both numbers throws here and gives no figure.
        const std::vector<std::string> printed = runtime::Split(RunProgram(command).out, "\t");
        return {std::stoi(printed.at(0)), std::stod(printed.at(1)) / 1024};
    }

private:
    const TestRelease old_{.files = 0, .more = entryScript};
};

void Shell(const std::string& folder, const std::string& command) {
    // With `-e` the shell stops at the first command that fails, so a failed download cannot be
    // hidden by the commands after it. The folder is changed for the child process only.
    const Process::Result result = RunProgram({"env", "-C", folder, "sh", "-ec", command});
    if (result.status != 0) throw std::runtime_error(result.err);
}

}  // namespace

FIGURES(ForcedUpdate) {
    const Installation installation;
    const TempFolder web, smallWeb;
    const TestRelease release = Generate(fileCount);
    release.WriteTo(web.path());
    const StandInServer server{"--release", web.path()};

    std::string list;
    // Each file becomes a pair of lines in curl's configuration format, its address and the path
    // to store it under.
    for (const std::string& path : files::ListTree(web.path()))
        list += fmt::format("url={}\noutput={}\n", server.Url("/635/main_game_update_560_3d/release/" + path), path);
    const TempFolder work;
    work.Write("list", list);

    double update = 1e9, tools = 1e9, peak = 0;
    for (int round = 0; round < 7; ++round) {
        // Both sides start again from the old state, outside the measured time. The `sync` writes
        // out what is still pending, so that it does not slow the next measurement.
        installation.Reset();
        Shell(work.path(), "rm -rf Hall Tovrel; sync");
        // The time is the best of the rounds, while the peak is that of the last one.
        update = std::min(update, SecondsOf([&] { peak = installation.Run(&server).peakMegabytes; }));
        tools =
            std::min(tools, SecondsOf([&] {
                         Shell(work.path(),
                               "curl -sf --parallel --parallel-max 15 --create-dirs -K list; md5sum */*; sync */* .");
                     }));
    }
    // The comparison only counts if the last round really left the complete release in place.
    if (!release.IsInstalledIn(installation.data.path())) throw std::runtime_error("the update was not installed");
    Report(fmt::format("forced update ({:.2f} s) over curl, md5sum and sync ({:.2f} s)", update, tools), update / tools,
           2);

    // These 89 files come to about 20.8 MB. If the update held files in memory in proportion to
    // the release, the two peaks would lie much further apart than the limit allows.
    Generate(fileCount / 4).WriteTo(smallWeb.path());
    const StandInServer smallServer{"--release", smallWeb.path()};
    installation.Reset();
    const double smallPeak = installation.Run(&smallServer).peakMegabytes;
    Report(fmt::format("peak memory ({:.0f} MB) over that for a quarter of the release", peak), peak / smallPeak, 1.25);
}

FIGURES(UpToDateCheck) {
    const Installation installation;
    runtime::SceneObject::Create("Main");
    // The same generated release is installed directly, so its manifests and files agree and the
    // check has nothing to fetch.
    Generate(fileCount).WriteTo(installation.data / "635");
    const auto check = [&] {
        for (const std::string module : {"Hall", "Tovrel"}) {
            auto& info = QX::Framework::XMLManager::Instance().GetXmlInfo(module);
            info.ModuleXmlEdit(installation.data.Read("635/" + module + "/android.xml"));
            // Differences would mean that something other than an up-to-date install was timed.
            if (info.verdict().isRefused || info.GetDiffFileCount() > 0) throw std::runtime_error("the check failed");
        }
    };
    // `md5sum` reads and hashes the same files, so the limit of 1 allows the check no more time
    // than that.
    Report("check of an up-to-date install over md5sum",
           TimeRatio(check, [&] { Shell(installation.data / "635", "md5sum */*"); }), 1);
}

FIGURES(StartWithNothingToUpdate) { Report("frames until InitGame", Installation().Run(nullptr).frame, 15); }

namespace {

/// A web manifest of the hall with that many entries, each in the folder given for it.
std::string ManifestOf(int entries, const std::function<std::string(int)>& folderOf) {
    std::string text = R"(<Results><Result modulename="Hall" gameid="635" code="1" rescode="2"/><Items>)";
    for (int entry = 0; entry < entries; ++entry) {
        const std::string name = fmt::format("art_{}.ab", entry);
        // The entry's number, padded to 32 hexadecimal digits, serves as its checksum: entry 255
        // gets thirty zeros and FF. No two entries share one.
        text += fmt::format(R"(<Item id="{}" size="{}" filename="{}" filemd5="{:032X}" filepath="{}/{}"/>)", entry + 1,
                            1000 + entry, name, entry, folderOf(entry), name);
    }
    return text + "</Items></Results>";
}

size_t StatusLine(const char* key) {
    const std::string status = files::Read("/proc/self/status");
    // Skips the key and the tab behind it, and stops reading at the unit: 51200 kB becomes
    // 52,428,800 bytes.
    return std::stoul(status.substr(status.find(key) + std::string_view(key).size() + 1)) * 1024;
}

}  // namespace

FIGURES(ManifestChecks) {
    const ShellSandbox sandbox;
    runtime::SceneObject::Create("Main");
    auto& hall = QX::Framework::XMLManager::Instance().GetXmlInfo("Hall");
    // The text is written at once, but read only when the returned work runs. All these works
    // share one file, so a work has to be finished with before the next text is prepared.
    const auto checkOf = [&](const std::string& text) {
        sandbox.data.Write("web.xml", text);
        return [&] {
            hall.ModuleXmlEdit(files::Read(sandbox.data / "web.xml"));
            // None of the listed files is installed, so a check that finds nothing to fetch has
            // not done its work.
            if (hall.verdict().isRefused || hall.GetDiffFileSize() == 0) throw std::runtime_error("the check failed");
        };
    };
    const Work read = [&] { benchmark::DoNotOptimize(files::Read(sandbox.data / "web.xml")); };

    // Within the reply limit, as a hall's could be.
    const std::string large = ManifestOf(600'000, [](int entry) { return fmt::format("/art/{}", entry % 100); });
    const Work checkLarge = checkOf(large);
    // Taken at its height, against what the process held before, and first, while nothing freed is there to reuse.
    const size_t before = StatusLine("VmRSS:");
    // Resets the recorded peak, so that the reading after the check shows the check's own height.
    std::ofstream("/proc/self/clear_refs") << "5";
    checkLarge();
    Report("memory at the check's height over the manifest's text",
           double(StatusLine("VmHWM:") - before) / large.size(), 7.5);

    Report(fmt::format("check of a manifest of 600,000 entries ({:.0f} MB) over reading its text", large.size() / 1e6),
           TimeRatio(checkLarge, read, 3), 400);

    // Each step adds two characters, so the loop ends at 1,850 folders and 3,700 characters. That
    // leaves room for the rest of a path within Linux's limit of 4,096.
    std::string deepFolder;
    while (deepFolder.size() < 3700) deepFolder += "/d";
    const std::string deep = ManifestOf(400, [&](int) { return deepFolder; });
    // `checkOf` replaces the file before the rounds begin, so `read` now reads the deep manifest
    // too.
    Report("check of 400 entries 1,850 folders deep over reading their text", TimeRatio(checkOf(deep), read, 3), 600);
}
