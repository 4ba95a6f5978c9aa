/*
 * Makes small releases of two modules for update tests. Pack lays out the sources in a temporary
 * folder and hands them to the packer given to it, with the keys and names of the current
 * settings. The results are written out, or compared with what an update has installed. Two
 * helpers write manifests by hand for tests that need odd ones.
 */
#include "support/releases.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/config/settings.h"
#include "runtime/io/files.h"
#include "storage/files/resource_file.h"
#include "support/temp_folder.h"

namespace files = runtime::files;

namespace {

qxpack::Files Pack(const TestRelease& release, qxpack::Files (*pack)(const qxpack::Recipe&)) {
    qxpack::Files sources = release.more;
    // A script given in `more` stays, whereas the generated files below replace any source of the
    // same path.
    sources.try_emplace("Hall/ScriptLua/LuaMain.lua", "function InitGame() end");
    for (const std::string module : {"Hall", "Tovrel"}) {
        // Doubled braces stand for single ones in the format. Both modules get the same codes, and
        // only "main" differs.
        sources[module + "/module.json"] =
            fmt::format(R"({{"main": {}, "rescode": {}, "minupdaterescode": {}, "autodownloadsize": {}}})",
                        module == "Tovrel", release.rescode, release.forcedUpTo, release.autoSize);
        sources[module + "/files/same.txt"] = "the same in every release";
        // With rescode 2 and three files, file1.txt to file3.txt each hold "release 2", so they
        // change from release to release while same.txt does not.
        for (int number = 1; number <= release.files; ++number)
            sources[fmt::format("{}/files/file{}.txt", module, number)] = fmt::format("release {}", release.rescode);
    }
    // Has to last until the packer has returned; the folder goes when this function ends.
    const TempFolder modules;
    for (const auto& [path, content] : sources) modules.Write(path, content);
    const Settings& settings = Settings::Current();
    return pack({modules.path(), settings.keys.resource, settings.codePatch.fileName, release.timestamp});
}

}  // namespace

qxpack::Files TestRelease::Packed() const { return Pack(*this, qxpack::PackRelease); }

void TestRelease::WriteTo(const std::string& folder) const { qxpack::WriteFiles(Packed(), folder); }

void TestRelease::WritePackage(const std::string& folder) const {
    qxpack::WriteFiles(Pack(*this, qxpack::PackPackage), folder);
}

bool TestRelease::IsInstalledIn(const std::string& dataFolder) const {
    // Packs again and compares byte for byte, so equal sources must give equal packages, and the
    // settings must be those of the first packing. Further files in the folder are not noticed.
    return std::ranges::all_of(Packed(), [&](const auto& file) {
        const std::string path = dataFolder + "/635/" + file.first;
        return files::IsFile(path) && files::Read(path) == file.second;
    });
}

std::string ManifestText(const std::string& header, const std::string& items) {
    return fmt::format("<Results><Result {}/><Items>{}</Items></Results>", header, items);
}

// Nothing is escaped, so the path must be fit to stand inside an XML attribute. The size counts
// bytes.
std::string ItemText(const std::string& path, const std::string& content) {
    return fmt::format(R"(<Item id="1" size="{}" filename="{}" filemd5="{}" filepath="{}"/>)", content.size(),
                       files::NameOf(path), resource_file::Digest(path, content), path);
}
