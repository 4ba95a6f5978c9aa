#pragma once

#include "startup/manifests/xml_info.h"

namespace QX::Framework {

/// One module of the unpack list.
struct UnpackInfo {
    UnpackInfo();

    std::string gameName;
    bool ismainGame = false;
};

/// Keeps one `XmlInfo` for each module, and takes the decisions that span the modules. Main thread only.
class XMLManager final : public runtime::Object {
public:
    XMLManager();
    static XMLManager& Instance();

    /// Made on first use, and kept for the whole run.
    XmlInfo& GetXmlInfo(const std::string& module);
    int GetXmlInfoCount();
    /// Has the hall's state and the main module's `ResetXML`.
    void ResetStartUpModules();

    /// Reads the unpack list from a text or a file, and takes the main module's name from it. Throws on failure.
    std::vector<UnpackInfo> GetunpackInfo(const std::string& xmlfile, bool isPath);
    /// These three give "" or 0 on any failure.
    std::string GetXmlResultsNodeValue(const std::string& xmlTxt, const std::string& attribute);
    int GetXmlResVersionCode(const std::string& xmlTxt);
    int GetXmlResTimestamp(const std::string& xmlTxt);

    /// Whether a packaged manifest is newer than the installed one, or there is none.
    static bool NeedsUnpacking(const std::string& moduleName, const std::string& xmlStr);
    /// The packaged files to copy: none unless the module needs unpacking.
    FileList UnpackCompare(const std::string& moduleName, const std::string& xmlStr);
    /// The names and paths of a manifest's files whose installed copies differ, in the folder of the module that its
    /// header names. Throws for a malformed text.
    FileList FormatXmlNode(const std::string& xmlText);

    /// The bytes to download. The first total above zero stands for the rest of the run.
    int64_t GetHotFilesSize();
    /// Whether the download is small enough to need no question.
    bool BoAutoLoad();
    /// Whether the update must be installed before play. Only the hall's numbers decide.
    bool isForceUpdate();

private:
    /// The same against the installed folder of the module given.
    static FileList DifferingFiles(const std::string& moduleName, const std::string& xmlText);

    int64_t fileSize = 0;
    std::map<std::string, std::shared_ptr<XmlInfo>> xmlInfoDic;
};

}  // namespace QX::Framework
