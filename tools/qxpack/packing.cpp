#include "qxpack/packing.h"

#include <sstream>

#include <fmt/core.h>
#include <zip.h>
#include <pugixml.hpp>

#include "core/config/constant.h"
#include "runtime/base/class_info.h"
#include "runtime/base/collections.h"
#include "runtime/base/json.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "storage/files/resource_file.h"

namespace qxpack {
namespace {

namespace files = runtime::files;
using runtime::ToLower;

const std::string bundleSuffix = ".ab";
const std::string scriptFolder = "assets/temp/635/android/";

/// A module's "module.json".
struct ModuleInfo {
    bool main = false;
    std::string version = "1.0.0";
    /// The lowest application version code that may use the module.
    int code = 0;
    int rescode = 1;
    std::optional<int> minupdaterescode;
    int autodownloadsize = 0;
    /// From a bundle to those it needs, all without their suffix.
    std::map<std::string, std::vector<std::string>> dependencies;
};

[[maybe_unused]] const runtime::Description description = runtime::Describe<ModuleInfo>("module.json")
                                                              .Field("main", &ModuleInfo::main)
                                                              .Field("version", &ModuleInfo::version)
                                                              .Field("code", &ModuleInfo::code)
                                                              .Field("rescode", &ModuleInfo::rescode)
                                                              .Field("minupdaterescode", &ModuleInfo::minupdaterescode)
                                                              .Field("autodownloadsize", &ModuleInfo::autodownloadsize)
                                                              .Field("dependencies", &ModuleInfo::dependencies);

ModuleInfo ReadModuleInfo(const std::string& folder) {
    const std::string path = folder + "/module.json";
    if (!files::IsFile(path)) return {};
    try {
        return runtime::FromValue<ModuleInfo>(runtime::ParseJson(files::Read(path)));
    } catch (const std::exception& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

std::vector<std::string> ModuleFolders(const Recipe& recipe) {
    std::vector<std::string> folders = files::List(recipe.modules);
    std::erase_if(folders, [](const std::string& path) { return !files::IsFolder(path); });
    return folders;
}

std::string XmlText(const pugi::xml_document& document) {
    std::ostringstream text;
    document.save(text, "  ");
    return text.str();
}

/// A module's files, with those that go into bundles sorted out.
struct Sources {
    std::map<std::string, Files> bundles;
    Files loose;
};

Sources ReadSources(const std::string& folder, const Recipe& recipe) {
    const std::string module = files::NameOf(folder);
    Sources sources;
    Files& scripts = sources.bundles["lua_" + ToLower(module)];
    for (const std::string& path : files::ListTree(folder)) {
        if (path == "module.json") continue;
        std::string content = files::Read(folder + "/" + path);
        const std::vector<std::string> steps = runtime::Split(path, "/");
        if (path == "CodePatch.lua") {
            if (recipe.codePatchName.empty()) throw std::runtime_error("the settings give no codePatch.fileName");
            sources.loose[recipe.codePatchName] = recipe.header + content;
        } else if (steps.size() > 1 && steps[0] == "files") {
            sources.loose[runtime::Join({steps.begin() + 1, steps.end()}, "/")] = std::move(content);
        } else if (steps.size() > 2 && steps[0] == "bundles") {
            sources.bundles[ToLower(steps[1])][runtime::Join({steps.begin() + 2, steps.end()}, "/")] =
                std::move(content);
        } else if (path.ends_with(".lua") || path.ends_with(".lua.txt")) {
            scripts[scriptFolder + ToLower(module + "/" + path)] = std::move(content);
        } else {
            throw std::runtime_error(folder + "/" + path + " is not a script, nor below bundles/<name>/ or files/");
        }
    }
    return sources;
}

std::string DependencyRecord(const std::string& bundle, const std::string& content,
                             const std::vector<std::string>& needs) {
    constexpr int root = 2, standalone = 4;
    const std::string file = bundle + bundleSuffix;
    std::string record =
        fmt::format("{}\r\n{}\r\n{}\r\n{}\r\n{}\r\n{}\r\n", bundle, file, file, resource_file::Digest(file, content),
                    needs.empty() ? standalone : root, needs.size());
    for (const std::string& needed : needs) record += ToLower(needed) + bundleSuffix + "\r\n";
    return record + "<------------->\r\n";
}

std::string Manifest(const std::string& module, const ModuleInfo& info, const Files& content, int64_t timestamp) {
    pugi::xml_document document;
    pugi::xml_node results = document.append_child("Results");
    pugi::xml_node header = results.append_child("Result");
    header.append_attribute("modulename") = module.c_str();
    header.append_attribute("version") = info.version.c_str();
    header.append_attribute("platform") = "android";
    header.append_attribute("gameid") = 635;
    header.append_attribute("code") = info.code;
    header.append_attribute("rescode") = info.rescode;
    if (info.minupdaterescode) header.append_attribute("minupdaterescode") = *info.minupdaterescode;
    header.append_attribute("autodownloadsize") = info.autodownloadsize;
    header.append_attribute("timestamp") = timestamp;

    pugi::xml_node items = results.append_child("Items");
    int id = 0;
    for (const auto& [path, bytes] : content) {
        if (!path.ends_with(".txt") && bytes.size() < resource_file::headerSize) {
            throw std::runtime_error(module + "/" + path + " is too short to have a digest");
        }
        pugi::xml_node item = items.append_child("Item");
        item.append_attribute("id") = ++id;
        item.append_attribute("size") = bytes.size();
        item.append_attribute("filename") = files::NameOf(path).c_str();
        item.append_attribute("filemd5") = resource_file::Digest(path, bytes).c_str();
        item.append_attribute("filepath") = ("/" + path).c_str();
    }
    return XmlText(document);
}

Files PackModule(const std::string& folder, const Recipe& recipe) {
    ModuleInfo info = ReadModuleInfo(folder);
    info.rescode = recipe.rescode.value_or(info.rescode);
    auto [bundles, content] = ReadSources(folder, recipe);
    std::map<std::string, std::vector<std::string>> needs;
    for (const auto& [bundle, needed] : info.dependencies) {
        if (!bundles.contains(ToLower(bundle)))
            throw std::runtime_error(folder + "/module.json: there is no bundle " + bundle);
        needs[ToLower(bundle)] = needed;
    }

    std::string index = "ABDT\r\n";
    for (const auto& [bundle, entries] : bundles) {
        const std::string& file = content[bundle + bundleSuffix] = recipe.header + Zip(entries);
        index += DependencyRecord(bundle, file, needs[bundle]);
    }
    content["dep.all"] = index;
    content["android.xml"] = Manifest(files::NameOf(folder), info, content, recipe.timestamp);
    return content;
}

}  // namespace

std::string Zip(const Files& entries) {
    // The library writes no archive without entries: this is the end record that makes up such a one.
    if (entries.empty()) return std::string("PK\5\6") + std::string(18, '\0');

    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_source_keep(buffer.get());
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    bool written = true;
    for (const auto& [name, content] : entries) {
        constexpr zip_uint16_t firstOfJanuary1980 = 1 << 5 | 1;
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        written &= index >= 0 && zip_file_set_dostime(archive, index, 0, firstOfJanuary1980, 0) == 0;
    }
    zip_stat_t stat;
    if (zip_close(archive) != 0 || !written || zip_source_stat(buffer.get(), &stat) != 0 ||
        zip_source_open(buffer.get()) != 0) {
        throw std::runtime_error("cannot write a bundle");
    }
    std::string bytes(stat.size, '\0');
    zip_source_read(buffer.get(), bytes.data(), bytes.size());
    return bytes;
}

Files PackRelease(const Recipe& recipe) {
    if (recipe.header.size() != resource_file::headerSize)
        throw std::runtime_error("the settings give no keys.resource");
    Files release;
    for (const std::string& folder : ModuleFolders(recipe)) {
        for (auto& [path, bytes] : PackModule(folder, recipe))
            release[files::NameOf(folder) + "/" + path] = std::move(bytes);
    }
    return release;
}

Files PackPackage(const Recipe& recipe) {
    pugi::xml_document list;
    pugi::xml_node source = list.append_child("Source");
    for (const std::string& folder : ModuleFolders(recipe)) {
        pugi::xml_node entry = source.append_child("Module");
        entry.append_attribute("id") = files::NameOf(folder).c_str();
        entry.append_attribute("ismainGame") = ReadModuleInfo(folder).main ? "True" : "False";
    }
    const std::string prefix = std::string(packageFolder) + "/";
    Files package{{prefix + "unpack.xml", XmlText(list)}};
    for (auto& [path, bytes] : PackRelease(recipe)) package[prefix + path] = std::move(bytes);
    return package;
}

std::vector<std::string> Warnings(const Recipe& recipe) {
    // As the shell reads the package's list: the last module that calls itself the main one is.
    std::string main = Constant::MainGameName;
    for (const std::string& folder : ModuleFolders(recipe)) {
        if (ReadModuleInfo(folder).main) main = files::NameOf(folder);
    }
    std::vector<std::string> warnings;
    for (const std::string& folder : ModuleFolders(recipe)) {
        const std::string module = files::NameOf(folder);
        if (module == Constant::HallGameName || module == main) continue;
        if (ReadSources(folder, recipe).bundles.at("lua_" + ToLower(module)).empty()) continue;
        warnings.push_back(
            fmt::format("the scripts of {0} are packed, but the shell never loads them: it loads only "
                        "those of {1} and {2}. Keep them under {1}/{3} or {2}/{3}",
                        module, Constant::HallGameName, main, Constant::LUAFolder));
    }
    return warnings;
}

void WriteFiles(const Files& content, const std::string& folder) {
    // Manifests last, so that a server that is already serving the folder never lists what it lacks.
    for (const bool manifests : {false, true}) {
        for (const auto& [path, bytes] : content) {
            if (path.ends_with(".xml") == manifests) files::Replace(files::JoinUnder(folder, path), bytes);
        }
    }
}

}  // namespace qxpack
