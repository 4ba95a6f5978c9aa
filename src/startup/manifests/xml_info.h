#pragma once

#include <optional>

#include "core/config/xml_file_info.h"
#include "runtime/base/collections.h"
#include "startup/manifests/file_digests.h"

namespace manifest {
struct Node;
}

namespace QX::Framework {

using FileList = runtime::SharedList<std::shared_ptr<XMLFileInfo>>;

/// What is known of one module's manifests: the installed, staged and web copies, and the files to download.
/// In the browser build it also fetches files into memory and starts the scripts.
class XmlInfo final : public runtime::Object {
public:
    /// A manifest's header values by attribute, and its digests by file name, in one key space.
    using Dictionary = runtime::SharedDictionary<std::string, std::string>;

    /// What `ModuleXmlEdit` made of the web manifest.
    struct Verdict {
        Verdict();

        /// It failed a gate or could not be read to its end, so it must not be installed.
        bool isRefused = false;
        /// Even with nothing to download: some of its files wait in the staging folder, or are in place while the
        /// installed manifest says otherwise.
        bool needsInstalling = false;
    };

    /// Throws for a name that is not that of one folder.
    explicit XmlInfo(std::string module);

    /// Compares a web manifest with the installed and the staged files, and lists those to download.
    void ModuleXmlEdit(std::string webXmlText);
    const Verdict& verdict() const;
    /// The list itself, in the order of the web manifest.
    FileList GetDiffFiles();
    int GetDiffFileCount();
    /// Counts from 0; throws outside the list.
    std::shared_ptr<XMLFileInfo> GetDiffFile(int index);
    int64_t GetDiffFileSize();

    /// Adds a manifest to a dictionary and, unless it is local, its missing files to the download list.
    /// A failure is logged, and what was read before it stays.
    void FormatXmlResultNode(const std::string& xml, bool isLocal, Dictionary& dicXml);
    /// Into the installed dictionary.
    void LoadXML(const std::string& text);
    std::string GetXmlStringNode(const std::string& name, Dictionary dic);
    /// 0 for a value that is absent, or is no whole number (which is logged).
    int GetXmlIntNode(const std::string& name, Dictionary dic);
    int GetWebXmlIntNode(const std::string& name);
    int GetPersistentXmlIntNode(const std::string& name);
    /// Whether the installed manifest lists a file of that name.
    bool isExists(const std::string& bundleName);

    /// The installed manifest as `ModuleXmlEdit` read it; nothing when it found none.
    std::optional<std::string> PersistentXmlStr() const;
    bool PersistentDataExist();
    /// The installed manifest, read afresh.
    std::string GetLocalXml();
    /// Writes the web manifest over the installed one, for scripts that fetch the files themselves.
    void ReplacePersistentXml();

    /// Empties the dictionaries and the lists; the texts stay.
    void Clean();
    /// Does nothing; a script may override it to reset what it keeps.
    void ResetXML();
    std::string ToString() const;

    // The browser build.
    /// The files that `loadWebXml` fetches; the scripts fill the list.
    FileList GetAllFiles();
    /// Reads the packaged manifest, fetches the listed files one by one, and then starts the scripts.
    void loadWebXml(const std::string& module);
    void loadLuaZip(const std::string& module);
    /// The bytes fetched from an address. Logs and gives nothing when none were.
    std::optional<std::string> GetABData(const std::string& filepath);

private:
    void AddXml(Dictionary dic, const std::string& key, const std::string& value);
    void ReadHeader(const manifest::Node& header, const Dictionary& dicXml);
    void ReadStagedManifest(const std::string& webXmlText);
    bool PassesGates();
    /// Lets go of each entry's attributes once it has listed the entry.
    void ListWebFiles(manifest::Node& items);
    /// Throws unless the manifest has one header, each entry of every `Items` names a file of its own that the file
    /// system can hold, and each file has one content.
    void CheckPlaces(const manifest::Node& root);
    void AnalysisXmlMD5(const std::shared_ptr<XMLFileInfo>& info);

    void loadAllAssetBundle();
    void loadItem(int idx, FileList list);
    void CheckAndExecuteLua();
    void ExecuteLuaAndResetCache();

    const std::string moduleName;
    /// Shared with a check that is still reading it.
    std::shared_ptr<const std::string> webXmlStr;
    std::optional<std::string> persistentXmlStr;
    std::optional<std::string> tempPathXmlStr;
    const FileList diffFiles = std::make_shared<FileList::element_type>();
    const FileList allFiles = std::make_shared<FileList::element_type>();
    /// By address.
    std::map<std::string, std::string> m_dicLuaByte;
    Dictionary m_dicWebXml = std::make_shared<Dictionary::element_type>();
    Dictionary m_dicLocalXml = std::make_shared<Dictionary::element_type>();
    Dictionary m_dicTempXml = std::make_shared<Dictionary::element_type>();

    Verdict verdict_;
    /// Holds anything only while a web manifest is being judged.
    FileDigests digests_;
};

}  // namespace QX::Framework
