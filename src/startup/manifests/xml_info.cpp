#include "startup/manifests/xml_info.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "platform/sdk_mgr.h"
#include "runtime/base/error.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"
#include "script/override.h"
#include "startup/manifests/manifest.h"
#include "storage/files/file_utils.h"

namespace QX::Framework {
namespace {

/// A download that was cut short may have staged a file where this release needs a folder, or the other way round.
/// Staged files count only by their own bytes, so whatever is in the way can go.
void ClearTheWayToStage(const std::string& module, const std::vector<manifest::Node>& items) {
    const std::string staging = GamePath::GetTempPath(module);
    const auto clear = [&](std::string_view name) {
        const std::string obstacle = runtime::files::InTheWayOf(staging, name);
        if (!obstacle.empty()) runtime::Guarded([&] { runtime::files::Remove(obstacle); });
    };
    // Without a staging folder, only what stands at its place or on the way to it can be in the way of a file, the
    // same for every file: so one look does, where a look for each entry of a large manifest takes longer than the
    // rest of the check. The look stops at the staging folder, whatever the name below it.
    if (items.empty()) return;
    if (!runtime::files::IsFolder(staging)) return clear("file");
    for (const manifest::Node& item : items) clear(manifest::PathOf(item));
}

}  // namespace

XmlInfo::XmlInfo(std::string module) : moduleName(std::move(module)) {
    // An empty name leads nowhere outside, and scripts may ask for it.
    if (!moduleName.empty()) manifest::CheckModuleName(moduleName);
    OVERRIDABLE_NEW(XmlInfo, moduleName);
}

// Reading.

void XmlInfo::FormatXmlResultNode(const std::string& xml, bool isLocal, Dictionary& dicXml) {
    OVERRIDABLE(FormatXmlResultNode, xml, isLocal, std::ref(dicXml));
    if (xml.empty()) return;
    bool hasHeader = false, hasItems = false;
    try {
        // The web manifest that `ModuleXmlEdit` keeps is shared with the nodes, not copied for them.
        manifest::Node root = webXmlStr && &xml == webXmlStr.get() ? manifest::Parse(webXmlStr) : manifest::Parse(xml);
        for (manifest::Node& child : root.children) {
            if (child.AsElement().name == Constant::XML_RESULT) {
                ReadHeader(child, dicXml);
                hasHeader = true;
            } else if (child.name == Constant::XML_ITEMS) {
                for (const manifest::Node& item : child.children) {
                    AddXml(dicXml, item.AsElement().Attribute(Constant::XML_ITEM_FILENAME),
                           item.Attribute(Constant::XML_ITEM_FILEMD5));
                }
                if (!isLocal && !hasItems) CheckPlaces(root);
                if (!isLocal) ListWebFiles(child);
                hasItems = true;
            }
        }
    } catch (const std::exception& error) {
        Debugger::LogError(error.what() + (" StackTrace = " + runtime::StackTraceOf(error)));
        hasItems = false;
    }
    if (!isLocal && !(hasHeader && hasItems)) verdict_.isRefused = true;
}

XmlInfo::Verdict::Verdict() { OVERRIDABLE_NEW(Verdict); }

const XmlInfo::Verdict& XmlInfo::verdict() const {
    OVERRIDABLE(verdict);
    return verdict_;
}

void XmlInfo::ReadHeader(const manifest::Node& header, const Dictionary& dicXml) {
    OVERRIDABLE(ReadHeader, header, dicXml);
    // All of it is read before any of it is stored, so a header that lacks a value stores nothing.
    const std::string modulename = header.Required(Constant::XML_ITEM_MODULENAME);
    const std::string code = header.Required(Constant::XML_CODE);
    const std::string rescode = header.Required(Constant::XML_RESCODE);
    const std::pair<const char*, std::string> values[] = {
        {Constant::XML_ITEM_MODULENAME, modulename},
        {Constant::XML_CODE, code},
        {Constant::XML_RESCODE, rescode},
        {Constant::XML_FORCE_RESCODE, header.Attribute(Constant::XML_FORCE_RESCODE, rescode)},
        {Constant::XML_AUTO_SIZE, header.Attribute(Constant::XML_AUTO_SIZE, "0")},
        {Constant::XML_GAMEID, header.Required(Constant::XML_GAMEID)}};
    for (const auto& [key, value] : values) AddXml(dicXml, key, value);
}

void XmlInfo::LoadXML(const std::string& text) {
    OVERRIDABLE(LoadXML, text);
    FormatXmlResultNode(text, true, m_dicLocalXml);
}

void XmlInfo::AddXml(Dictionary dic, const std::string& key, const std::string& value) {
    OVERRIDABLE(AddXml, dic, key, value);
    dic->entries[key] = value;
}

std::string XmlInfo::GetXmlStringNode(const std::string& name, Dictionary dic) {
    OVERRIDABLE(GetXmlStringNode, name, dic);
    return dic->entries.contains(name) ? dic->entries.at(name) : "";
}

int XmlInfo::GetXmlIntNode(const std::string& name, Dictionary dic) {
    OVERRIDABLE(GetXmlIntNode, name, dic);
    if (!dic->entries.contains(name)) return 0;
    const std::string text = dic->entries.at(name);
    const std::optional<int> number = runtime::ParseInt32(text);
    if (!number) Debugger::LogError(fmt::format("GetXmlIntNode = '{}' is not a whole number", text));
    return number.value_or(0);
}

int XmlInfo::GetWebXmlIntNode(const std::string& name) {
    OVERRIDABLE(GetWebXmlIntNode, name);
    return GetXmlIntNode(name, m_dicWebXml);
}

int XmlInfo::GetPersistentXmlIntNode(const std::string& name) {
    OVERRIDABLE(GetPersistentXmlIntNode, name);
    return GetXmlIntNode(name, m_dicLocalXml);
}

bool XmlInfo::isExists(const std::string& bundleName) {
    OVERRIDABLE(isExists, bundleName);
    return m_dicLocalXml->entries.contains(bundleName);
}

// The web copy against the installed and the staged ones.

void XmlInfo::ModuleXmlEdit(std::string webXmlText) {
    OVERRIDABLE(ModuleXmlEdit, webXmlText);
    diffFiles->items.clear();
    verdict_ = Verdict();
    verdict_.isRefused = webXmlText.empty();
    // Kept, not copied: a manifest may be many megabytes. This reference holds it even if a script replaces it.
    const auto text = std::make_shared<const std::string>(std::move(webXmlText));
    webXmlStr = text;
    if (PersistentDataExist()) {
        persistentXmlStr = GetLocalXml();
        LoadXML(*persistentXmlStr);
    }
    ReadStagedManifest(*text);
    FormatXmlResultNode(*text, false, m_dicWebXml);
}

void XmlInfo::ReadStagedManifest(const std::string& webXmlText) {
    OVERRIDABLE(ReadStagedManifest, webXmlText);
    const std::string path = GamePath::GetTempPathXml(moduleName);
    if (!FileUtils::FileExist(path)) return;
    const std::string staged = FileUtils::ReadString(path);
    tempPathXmlStr = staged;
    FormatXmlResultNode(staged, true, m_dicTempXml);

    const auto agree = [&](const char* key) {
        return GetXmlIntNode(key, m_dicTempXml) == manifest::HeaderNumber(webXmlText, key);
    };
    if (agree(Constant::XML_CODE) && agree(Constant::XML_RESCODE)) {
        FileUtils::SaveFile(path, webXmlText);
        return;
    }
    // Files that cannot be deleted do no harm: they count only by their own digests.
    runtime::Guarded([this] { GamePath::DeleteCoachFiles(moduleName, false); });
    m_dicTempXml->entries.clear();
}

bool XmlInfo::PassesGates() {
    OVERRIDABLE(PassesGates);
    if (m_dicLocalXml->entries.empty()) return true;
    const std::string module = GetXmlStringNode(Constant::XML_ITEM_MODULENAME, m_dicLocalXml);

    const std::string code = GetXmlStringNode(Constant::XML_CODE, m_dicWebXml);
    const std::optional<int> lowestVersion = runtime::ParseInt32(code);
    if (!lowestVersion) throw std::runtime_error(fmt::format("the code '{}' is not a whole number", code));
    if (const int version = SDKMgr::Instance().SDKFramework().GetGameVersionCode(); version < *lowestVersion) {
        runtime::Console::LogError(
            fmt::format("XMLManager-->{} 本地低于最低客户端版本号要求 本地版本:{}线上版本: {}", module, version, code));
        return false;
    }

    if (GetPersistentXmlIntNode(Constant::XML_RESCODE) <= GetWebXmlIntNode(Constant::XML_RESCODE)) return true;
    Debugger::Log("XMLManager 》》》》》》》》" + module + "本地资源版本号大于线上资源版本号");
    return false;
}

void XmlInfo::ListWebFiles(manifest::Node& items) {
    OVERRIDABLE(ListWebFiles, items);
    if (!PassesGates()) {
        verdict_.isRefused = true;
        return;
    }
    ClearTheWayToStage(moduleName, items.children);

    const runtime::Finally forget([this] { digests_ = {}; });
    const std::string installed = GamePath::GetPersistentAssetDir(moduleName),
                      staging = GamePath::GetTempPath(moduleName);
    // A slice at a time, so that a large manifest never has the digests of all its files, and all their paths, held
    // at once; a slice is still large enough to keep every thread of `Prepare` busy.
    constexpr size_t slice = 4096;
    const std::span<manifest::Node> entries = items.children;
    for (size_t first = 0; first < entries.size(); first += slice) {
        const std::span<manifest::Node> part = entries.subspan(first, std::min(slice, entries.size() - first));
        digests_ = {};
        digests_.Prepare(manifest::PathsUnder(installed, part));
        digests_.Prepare(manifest::PathsUnder(staging, part));
        for (const manifest::Node& item : part) {
            const auto info = std::make_shared<XMLFileInfo>();
            info->id = item.Int32(Constant::XML_ITEM_ID);
            info->size = item.Int64(Constant::XML_ITEM_SIZE);
            info->fileMD5 = item.Attribute(Constant::XML_ITEM_FILEMD5);
            info->fileName = item.Attribute(Constant::XML_ITEM_FILENAME);
            info->filePath = manifest::PathOf(item);
            info->gameName = moduleName;
            info->urlPath = GamePath::GetWebFilePath(moduleName, info->filePath);
            AnalysisXmlMD5(info);
        }
        // The records take the place of the entries they were made of: freed, not only emptied.
        for (manifest::Node& item : part) std::exchange(item.attributes, {});
    }
}

void XmlInfo::CheckPlaces(const manifest::Node& root) {
    OVERRIDABLE(CheckPlaces, root);
    // Such a release could never be installed, and a forced one would keep every player waiting for it. Every
    // `Items` counts, and the cost stays in proportion to the manifest's size, however deep its paths.
    if (std::ranges::count(root.children, std::string_view(Constant::XML_RESULT), &manifest::Node::name) > 1)
        throw std::runtime_error("the manifest has more than one header");
    const std::string manifestPlace = "/" + GamePath::SZ_UPDATE_XML();
    const std::string staging = GamePath::GetTempPath(moduleName),
                      installed = GamePath::GetPersistentAssetDir(moduleName);
    const std::string& longerFolder = staging.size() > installed.size() ? staging : installed;
    const runtime::files::Limits limits = runtime::files::LimitsOf(runtime::Application::dataFolder());

    struct Place {
        std::string path;
        std::string digest;
    };
    std::vector<Place> places;
    size_t entries = 0;
    for (const manifest::Node& child : root.children)
        entries += child.name == Constant::XML_ITEMS ? child.children.size() : 0;
    places.reserve(entries);
    for (const manifest::Node& child : root.children) {
        if (child.AsElement().name != Constant::XML_ITEMS) continue;
        for (const manifest::Node& item : child.children) {
            const std::string raw = manifest::PathOf(item.AsElement());
            std::string path = runtime::files::JoinUnder("/", raw);
            manifest::CheckFilePlace(raw, longerFolder, limits);
            if (path == manifestPlace || path.starts_with(manifestPlace + "/"))
                throw std::runtime_error(path + " is the manifest's own place");
            places.push_back({std::move(path), item.Attribute(Constant::XML_ITEM_FILEMD5)});
        }
    }
    // With the separator before every other character, the paths below a file's come right after it. No path holds
    // a control character, so one of them can stand for the separator.
    constexpr char separator = '\x01';
    for (Place& place : places) std::ranges::replace(place.path, '/', separator);
    std::ranges::stable_sort(places, {}, &Place::path);
    const auto shown = [&](std::string path) { return std::ranges::replace(path, separator, '/'), path; };
    for (size_t index = 1; index < places.size(); ++index) {
        const Place &before = places[index - 1], &place = places[index];
        if (place.path == before.path && place.digest != before.digest)
            throw std::runtime_error(fmt::format("{} is listed twice, with two contents", shown(place.path)));
        if (place.path.starts_with(before.path + separator))
            throw std::runtime_error(fmt::format("{} is listed both as a file and as the folder of {}",
                                                 shown(before.path), shown(place.path)));
    }
}

void XmlInfo::AnalysisXmlMD5(const std::shared_ptr<XMLFileInfo>& info) {
    OVERRIDABLE(AnalysisXmlMD5, info);
    // Only the bytes count: a manifest's entry would hide a file that is missing or damaged.
    if (digests_.Of(GamePath::GetPersistentAssetPath(moduleName, false) + info->filePath) == info->fileMD5) {
        const std::string localMD5 = GetXmlStringNode(info->fileName, m_dicLocalXml);
        const bool isSameText = persistentXmlStr ? webXmlStr && *persistentXmlStr == *webXmlStr : !webXmlStr;
        if (localMD5 != info->fileMD5 && !isSameText) verdict_.needsInstalling = true;
    } else if (digests_.Of(GamePath::GetTempFilePath(*info)) == info->fileMD5) {
        verdict_.needsInstalling = true;
    } else {
        diffFiles->items.push_back(info);
    }
}

FileList XmlInfo::GetDiffFiles() {
    OVERRIDABLE(GetDiffFiles);
    return diffFiles;
}

int XmlInfo::GetDiffFileCount() {
    OVERRIDABLE(GetDiffFileCount);
    return static_cast<int>(diffFiles->items.size());
}

std::shared_ptr<XMLFileInfo> XmlInfo::GetDiffFile(int index) {
    OVERRIDABLE(GetDiffFile, index);
    if (index < 0 || index >= std::ssize(diffFiles->items)) throw std::out_of_range("there is no file at that index");
    return diffFiles->items[index];
}

int64_t XmlInfo::GetDiffFileSize() {
    OVERRIDABLE(GetDiffFileSize);
    // Unsigned, since the sizes come from outside and their sum may wrap.
    uint64_t total = 0;
    for (const auto& file : diffFiles->items) total += file->size;
    return static_cast<int64_t>(total);
}

// The installed copy.

std::optional<std::string> XmlInfo::PersistentXmlStr() const {
    OVERRIDABLE(PersistentXmlStr);
    return persistentXmlStr;
}

bool XmlInfo::PersistentDataExist() {
    OVERRIDABLE(PersistentDataExist);
    return FileUtils::FileExist(GamePath::GetPersistentXml(moduleName));
}

std::string XmlInfo::GetLocalXml() {
    OVERRIDABLE(GetLocalXml);
    return FileUtils::ReadString(GamePath::GetPersistentXml(moduleName));
}

void XmlInfo::ReplacePersistentXml() {
    OVERRIDABLE(ReplacePersistentXml);
    if (!webXmlStr || verdict_.isRefused)
        return Debugger::LogError("ReplacePersistentXml: there is no sound web manifest of " + moduleName);
    FileUtils::SaveFile(GamePath::GetPersistentXml(moduleName), *webXmlStr);
}

void XmlInfo::Clean() {
    OVERRIDABLE(Clean);
    for (const Dictionary& dictionary : {m_dicWebXml, m_dicLocalXml, m_dicTempXml}) dictionary->entries.clear();
    diffFiles->items.clear();
    allFiles->items.clear();
    m_dicLuaByte.clear();
}

void XmlInfo::ResetXML() { OVERRIDABLE(ResetXML); }

std::string XmlInfo::ToString() const {
    OVERRIDABLE(ToString);
    return "当前游戏模块名称:" + moduleName;
}

}  // namespace QX::Framework
