#pragma once

#include <set>

#include "core/calls/qx_entry.h"
#include "runtime/io/web_request.h"
#include "runtime/scene/component.h"
#include "startup/manifests/xml_manager.h"
#include "startup/update/installer.h"

struct IsCheckResult;

/// What the file downloads of one update share.
struct DownLoadNode {
    DownLoadNode();

    /// Takes a file's size when it is staged, and "false" with its name for each failed attempt.
    std::shared_ptr<QXEntry> qxEntry;
    int downCount = 0;
    int allCount = 0;
};

/// The start-up chain, on "Main": it unpacks the packaged modules, checks the hall and the main module against the
/// update server, downloads and installs what differs, and has the scripts started. See docs/updates.md.
class CheckFix final : public runtime::Component {
public:
    using XMLFileInfo = QX::Framework::XMLFileInfo;
    using FileList = QX::Framework::FileList;

    /// The reply to the store-version request.
    struct GameUpdate {
        /// A failure is logged, and the fields read before it stay.
        explicit GameUpdate(const std::string& json);

        int Result = 0;
        std::string Message;
        std::string Version;
        /// "1" for a forced update, "2" for no prompt, anything else for a question.
        std::string IsforceUpdate;
        std::string URL;
        /// URL-escaped.
        std::string ContentDescription;
    };

    static const runtime::Description description;
    static constexpr const char* TAG = "CheckFix->";

    CheckFix();
    /// Throws before the component has been created.
    static CheckFix& Instance();

    /// Starts the chain, and returns at once.
    void BeginUnpackData();
    /// Starts fetching the files that the check has listed.
    void DownAllFile();
    /// A module's packaged manifest; "" when none was read.
    std::string GetModuleXml(const std::string& module);
    /// An empty hook.
    void Dispose();

private:
    using UnpackInfos = std::map<std::string, FileList>;

    struct Attempt {
        Attempt();

        std::shared_ptr<XMLFileInfo> file;
        std::shared_ptr<QXEntry> entry;
        std::shared_ptr<runtime::WebRequest> request;
    };

    void OnCreate() override;
    void OnFrame() override;
    static void Log(const std::string& text);
    static void LogError(const std::string& text);

    // Unpacking: check_fix_unpack.cpp.
    runtime::Routine Prepare();
    runtime::Routine Step_ReadUnPack();
    runtime::Routine Unpack();
    runtime::Routine DownLoadStreamAssetXml(std::string module);
    /// The modules that need unpacking, each with its files to copy, which may be none.
    UnpackInfos ChooseFilesToUnpack();
    /// Each copy reports to the entry whether it was written, and its destination.
    runtime::Routine Extract(std::string module, FileList files, std::shared_ptr<QXEntry> entry);
    runtime::Routine ApplyFile(std::string module, std::string source, std::string destination,
                               std::shared_ptr<QXEntry> entry);
    void ResFromStreamingToPersistent(const std::string& destination, const std::string& bytes,
                                      std::shared_ptr<QXEntry> entry);
    runtime::Routine AppendXml(UnpackInfos unpackInfos);

    // The update check: check_fix_check.cpp.
    void BeginCheckForUpdate();
    void CheckAppstoreSuccessCallBack(const IsCheckResult& result);
    void CheckAppstoreFailCallBack(const std::string& error);
    void IOSUpdateSuccessCallBack(const std::string& reply);
    runtime::Routine OfferStoreUpdate(GameUpdate update);
    void RequestHotFolder();
    void UpdateSuccessCallBack(const std::string& reply);
    void UpdateFailCallBack(const std::string& error);
    runtime::Routine CheckGameUpdate();
    /// Adds a module to `release_` and its missing files to `diffFiles`, unless its web manifest is refused.
    void Compare(const std::string& module, std::string webXml);
    void DifferentNetworkHandle();
    /// An empty hook for reporting download errors.
    void PostBigDataWebError(const std::string& error);

    // Downloading and installing: check_fix_download.cpp.
    void DownFileProcess();
    void DownHotFile(std::shared_ptr<XMLFileInfo> file, std::shared_ptr<QXEntry> entry);
    void CollectAttempts();
    void RetryOrGiveUp(const Attempt& failed);
    void FinishDownload();
    void ReplaceCoachtoLocalCallback(bool isDownload);
    /// Records the release for the next start and, when asked to and no script runs, installs it. Ends the chain.
    void Conclude(bool installNow);
    /// After a failed download or install: a forced update asks to try again, and any other gives way to the scripts.
    void GiveUp();
    void TryAgain();

    static inline runtime::Ref<CheckFix> mInstance;

    std::vector<QX::Framework::UnpackInfo> unpackXmlInfo;
    /// The modules that the update check covers.
    std::vector<std::string> hotfixGames;
    /// By module: the packaged manifests, and the web manifests as they were fetched.
    std::map<std::string, std::string> gameXmlInfos;
    std::map<std::string, std::string> saveXmlGame;
    std::vector<std::shared_ptr<XMLFileInfo>> diffFiles;
    DownLoadNode downLoadNode;
    /// The next entry of `diffFiles` to start.
    int downLoadIndex = 0;
    int nowDownLoadCount = 0;
    int maxDownLoadCount = 15;
    /// Whether there are downloads left to start.
    bool isDownLoad = false;

    /// The destinations that unpacking could not write.
    std::set<std::string> unwritten_;
    /// These three are fixed before any script runs, since scripts can change what `XMLManager` knows.
    installer::Release release_;
    bool needsInstalling_ = false;
    bool isForced_ = false;
    std::vector<Attempt> attempts_;
    std::map<const XMLFileInfo*, int> retriesUsed_;
    /// A file has used up its retries; the download ends when the attempts in flight have.
    bool isGivingUp_ = false;
    /// The download or the install has failed for want of space, which the user is told rather than of the network.
    bool isDiskFull_ = false;
};
