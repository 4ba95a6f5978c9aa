#pragma once

#include "core/containers/arrange_dictionary.h"
#include "runtime/io/web_request.h"
#include "runtime/scene/component.h"

namespace QX::Framework {

/// Brings one module up to date for the scripts, apart from the start-up update. Files go by their names alone,
/// straight into the installed folder, and the manifest that they were checked against follows the last of them.
class ModuleCheck final : public runtime::Component {
public:
    struct ModuleXMLInfo {
        ModuleXMLInfo();

        int id = 0;
        int64_t size = 0;
        std::string fileName;
        std::string fileMD5;
    };

    /// Gets the fraction of the files that is done, and 1 once the manifest has been replaced.
    using Progress = std::function<void(float)>;

    static const runtime::Description description;
    static constexpr const char* TAG = "ModuleCheck----->";
    /// The most files that `DownLoadModule` keeps in flight.
    static constexpr int maxThread = 15;

    ModuleCheck();
    /// Comes before anything else. Throws for a name that is not that of one folder.
    void InitData(const std::string& module);
    ModuleCheck* Instance();
    void SetInstance(ModuleCheck* value);

    bool ModuleExist();
    /// Calls back 1 when the manifests differ in a file, else 0; not at all for a module that is not installed.
    void CheckGame(std::function<void(int)> callback);
    /// Fetches the files that `CheckGame` found changed, all at once.
    void UpdateModule(Progress action);
    /// Fetches every file whose installed copy is missing or damaged.
    void DownLoadModule(Progress action);
    /// No further file starts and the end is not reported; those in flight are still written.
    void StopAll();

    /// Hands over `webXml`, or else the fetched web manifest, or nothing.
    void LoadwebXml(std::function<void(std::optional<std::string>)> action);
    /// Installs the manifest of the download that has just ended; outside one, the web manifest of the moment.
    void ReplaceXml(Progress act);
    /// Starts a file of `DownLoadModule`, counting from 1.
    void LoadData(int index, Progress action);
    /// Calls back once the file is in place. When its retries are used up, the download stops.
    runtime::Routine DownModuleFile(ModuleXMLInfo fileInfo, std::function<void()> callback);
    /// Calls back with the finished request, or null.
    runtime::Routine WWWLoadFile(std::string szURL, std::function<void(std::shared_ptr<runtime::WebRequest>)> Callback,
                                 bool islocal);

    /// Reads a manifest's entries as the web's or as the installed ones. Throws for a malformed text.
    void FormatXmlNode(const std::optional<std::string>& xmlText, bool isServer);
    std::string GetXmlResultsNodeValue(const std::string& xmlTxt, const std::string& attribute);
    int GetXmlResVersionCode(const std::string& xmlTxt);
    /// Whether the installed copy is intact. A damaged one is deleted.
    bool CheckLocalCoachFile(const std::string& fileName, const std::string& fileMD5);

    std::string GetPersistentAssetPath();
    std::string GetWebAssetPath();
    std::string GetStreamAssetPath();

    std::string Module;
    /// The installed folder, with its "/".
    std::string folderpath;
    /// A web manifest to use in place of fetching one; a completed download empties it.
    std::string webXml;
    bool StopDownLoad = false;

private:
    using Entries = ArrangeDictionary<std::string, ModuleXMLInfo>;

    std::string InstalledPath(const std::string& fileName) const;
    void CompareWithInstalled(const std::string& webText, const std::function<void(int)>& callback);
    /// Ends the download before it, whose files would spoil the count.
    void BeginDownload();
    void DownloadMissing(const std::string& webText, const Progress& action);
    /// Logs the count of finished files, and ends the download when they are all there.
    bool FinishIfComplete(size_t total, const std::string& checkedXml, const Progress& action);
    void InstallManifest(const std::string& text, const Progress& act);

    int m_loadFileCount = 0;
    Entries m_dicweb;
    Entries m_diclocal;
    std::vector<ModuleXMLInfo> UpList;
    runtime::Ref<ModuleCheck> mInstance;
    std::vector<ModuleXMLInfo> tempList;
    int loadIndex = 0;

    /// The manifests from which the two lists were made.
    std::string upListXml_;
    std::string tempListXml_;
    /// That of a completed download, on its way to `ReplaceXml`.
    std::string finishedXml_;
    /// Tells the running download from earlier ones.
    int downloadSerial_ = 0;
};

}  // namespace QX::Framework
