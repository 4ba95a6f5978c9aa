/*
 * Holds the `XmlInfo` of each module asked for, and answers questions about unpacking, download
 * size and forced updates. One group of methods works on manifest texts alone: it parses them and
 * compares the listed digests with the files in a module's installed folder. The other group reads
 * the stored `XmlInfo` objects, so its answers mean something only after `ModuleXmlEdit` has run
 * on them. `GetunpackInfo` links the two, as it sets the main module's name that
 * `ResetStartUpModules` and `isForceUpdate` look up later.
 */
#include "startup/manifests/xml_manager.h"

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "runtime/base/strings.h"
#include "script/override.h"
#include "startup/manifests/manifest.h"
#include "storage/files/file_utils.h"

namespace QX::Framework {

UnpackInfo::UnpackInfo() { OVERRIDABLE_NEW(UnpackInfo); }

XMLManager::XMLManager() { OVERRIDABLE_NEW(XMLManager); }

XMLManager& XMLManager::Instance() {
    OVERRIDABLE_STATIC(Instance);
    static const auto instance = std::make_shared<XMLManager>();
    return *instance;
}

XmlInfo& XMLManager::GetXmlInfo(const std::string& module) {
    OVERRIDABLE(GetXmlInfo, module);
    Debugger::Log("获取对应的xml---->" + module);
    // The object is built before the map takes the entry, so a name that the `XmlInfo` constructor
    // rejects leaves nothing behind. Nothing here removes entries, so a returned reference stays
    // good as long as the manager lives.
    if (!xmlInfoDic.contains(module))
        return *xmlInfoDic.emplace(module, std::make_shared<XmlInfo>(module)).first->second;
    Debugger::Log("获取已存在对应的xml---->" + module);
    return *xmlInfoDic.at(module);
}

// Counts the modules asked for so far, since a mere lookup through `GetXmlInfo` adds one.
int XMLManager::GetXmlInfoCount() {
    OVERRIDABLE(GetXmlInfoCount);
    return static_cast<int>(xmlInfoDic.size());
}

void XMLManager::ResetStartUpModules() {
    OVERRIDABLE(ResetStartUpModules);
    GetXmlInfo("Hall").ResetXML();
    GetXmlInfo(Constant::MainGameName).ResetXML();
}

std::vector<UnpackInfo> XMLManager::GetunpackInfo(const std::string& xmlfile, bool isPath) {
    OVERRIDABLE(GetunpackInfo, xmlfile, isPath);
    const manifest::Node root = manifest::ParseUnpackList(isPath ? FileUtils::Readp(xmlfile) : xmlfile);
    std::vector<UnpackInfo> list;
    for (const manifest::Node& entry : root.children) {
        UnpackInfo info;
        info.gameName = entry.AsElement().Attribute("id");
        // Compared letter for letter, so `true` does not mark the main module.
        info.ismainGame = entry.Attribute("ismainGame") == "True";
        // A nameless entry is skipped, and must not leave the main module without a name either.
        if (info.gameName.empty()) continue;
        // If several entries are marked, the last one wins; if none is, the name set before stays.
        if (info.ismainGame) Constant::MainGameName = info.gameName;
        list.push_back(info);
    }
    return list;
}

std::string XMLManager::GetXmlResultsNodeValue(const std::string& xmlTxt, const std::string& attribute) {
    OVERRIDABLE(GetXmlResultsNodeValue, xmlTxt, attribute);
    return manifest::HeaderValue(xmlTxt, attribute);
}

int XMLManager::GetXmlResVersionCode(const std::string& xmlTxt) {
    OVERRIDABLE(GetXmlResVersionCode, xmlTxt);
    return manifest::HeaderNumber(xmlTxt, Constant::XML_RESCODE);
}

int XMLManager::GetXmlResTimestamp(const std::string& xmlTxt) {
    OVERRIDABLE(GetXmlResTimestamp, xmlTxt);
    return manifest::HeaderNumber(xmlTxt, Constant::XML_TIMESTAMP);
}

bool XMLManager::NeedsUnpacking(const std::string& moduleName, const std::string& xmlStr) {
    OVERRIDABLE_STATIC(NeedsUnpacking, moduleName, xmlStr);
    const std::string installed = GamePath::GetPersistentXml(moduleName);
    // The order matters: with no installed manifest the answer is already true, and the missing
    // file is not read.
    return !FileUtils::FileExist(installed) || manifest::IsNewer(xmlStr, FileUtils::ReadString(installed));
}

// For a module that needs no unpacking the text is replaced by an empty one, which
// `DifferingFiles` answers with an empty list before it parses anything.
FileList XMLManager::UnpackCompare(const std::string& moduleName, const std::string& xmlStr) {
    OVERRIDABLE(UnpackCompare, moduleName, xmlStr);
    // The files are copied into this module's folder, whatever the header says, so that is where they are compared.
    return DifferingFiles(moduleName, NeedsUnpacking(moduleName, xmlStr) ? xmlStr : "");
}

// A malformed text yields an empty module name here without an error; the throw comes from the
// parse in `DifferingFiles`.
FileList XMLManager::FormatXmlNode(const std::string& xmlText) {
    OVERRIDABLE(FormatXmlNode, xmlText);
    return DifferingFiles(GetXmlResultsNodeValue(xmlText, Constant::XML_ITEM_MODULENAME), xmlText);
}

FileList XMLManager::DifferingFiles(const std::string& moduleName, const std::string& xmlText) {
    OVERRIDABLE_STATIC(DifferingFiles, moduleName, xmlText);
    const auto differing = std::make_shared<FileList::element_type>();
    if (xmlText.empty()) return differing;

    std::vector<manifest::Node> items = manifest::ItemsOf(manifest::Parse(xmlText));
    // Other nodes must go before the paths are made, because from here on `paths[i]` belongs to
    // `items[i]`.
    std::erase_if(items, [](const manifest::Node& item) { return item.name != Constant::XML_ITEM; });
    const std::vector<std::string> paths =
        manifest::PathsUnder(GamePath::GetPersistentAssetPath(moduleName, false), items);
    FileDigests digests;
    digests.Prepare(paths);

    for (size_t index = 0; index < items.size(); ++index) {
        if (digests.Of(paths[index]) == items[index].Attribute(Constant::XML_ITEM_FILEMD5)) continue;
        // Just the name and the path are filled in. The other fields, such as `urlPath`, keep what
        // the constructor gave them.
        const auto info = differing->items.emplace_back(std::make_shared<XMLFileInfo>());
        info->fileName = items[index].Attribute(Constant::XML_ITEM_FILENAME);
        info->filePath = items[index].Attribute(Constant::XML_ITEM_FILEPATH);
    }
    return differing;
}

int64_t XMLManager::GetHotFilesSize() {
    OVERRIDABLE(GetHotFilesSize);
    // 0 stands for "not counted yet", so an empty total is counted again on the next call. Once a
    // total is kept, a module judged later no longer changes it.
    if (fileSize != 0) return fileSize;
    uint64_t total = 0;
    for (const auto& [module, info] : xmlInfoDic) total += info->GetDiffFileSize();
    return fileSize = static_cast<int64_t>(total);
}

bool XMLManager::BoAutoLoad() {
    OVERRIDABLE(BoAutoLoad);
    // The factor is 1/1048576, so 5242880 bytes make 5.0. With a limit of 5 the answer is false,
    // with 6 it is true. A limit of 0 gives false even when there is nothing to download.
    const float megabytes = static_cast<float>(GetHotFilesSize()) * 0x1p-20f;
    const int limit = GetXmlInfo(Constant::HallGameName).GetWebXmlIntNode(Constant::XML_AUTO_SIZE);
    Debugger::Log(fmt::format("根据xml配置的尺寸 更新时候显示差异:{}localrescode:{}", megabytes, limit));
    return megabytes < static_cast<float>(limit);
}

bool XMLManager::isForceUpdate() {
    OVERRIDABLE(isForceUpdate);
    const auto hall = runtime::Share(GetXmlInfo(Constant::HallGameName));
    // Without the installed text of either module the update is forced, and the numbers are not
    // looked at.
    if (!hall->PersistentXmlStr() || !GetXmlInfo(Constant::MainGameName).PersistentXmlStr()) return true;
    const int forcedUpTo = hall->GetWebXmlIntNode(Constant::XML_FORCE_RESCODE);
    const int installed = hall->GetPersistentXmlIntNode(Constant::XML_RESCODE);
    Debugger::Log(fmt::format(
        "根据xml 最低更新资源版本判断是否需要强更Hall localrescode<=webrescode webrescode:{}localrescode:{}",
        forcedUpTo, installed));
    // The bound itself is included: with 120 in the web manifest, an installed 120 is forced and
    // 121 is not.
    return installed <= forcedUpTo;
}

}  // namespace QX::Framework
