// The first stage of `CheckFix`: copying the packaged modules into the installed tree.

#include <algorithm>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "net/web/web_request_async.h"
#include "runtime/loop/application.h"
#include "script/override.h"
#include "startup/update/check_fix.h"
#include "startup/update/prompts.h"
#include "startup/update/ui_update.h"
#include "storage/files/file_utils.h"

using namespace QX::Framework;
using runtime::Platform;
using runtime::Routine;

namespace {

bool ReadsPackageDirectly() {
    const Platform platform = runtime::Application::platform();
    return platform == Platform::Windows || platform == Platform::IOS;
}

/// For a module whose files or manifest could not all be unpacked: its old manifest may no longer tell the truth.
void WithdrawOutdatedManifest(const std::string& module) {
    const std::string path = GamePath::GetPersistentXml(module);
    if (!FileUtils::FileExist(path)) return;
    if (!XMLManager::Instance().FormatXmlNode(FileUtils::ReadString(path))->items.empty()) FileUtils::DeleteFile(path);
}

}  // namespace

void CheckFix::BeginUnpackData() {
    OVERRIDABLE(BeginUnpackData);
    StartRoutine(Prepare());
}

Routine CheckFix::Prepare() {
    OVERRIDABLE_ROUTINE(Prepare);
    try {
        installer::Settle();
    } catch (const std::exception& error) {
        LogError(std::string("an interrupted install cannot be undone: ") + error.what());
        StartRoutine(prompts::Confirm(Constant::c_sConnectWebError, [this] { BeginUnpackData(); }));
        co_return;
    }
    co_await Step_ReadUnPack();
    UIUpdate::Instance().Show([this] { StartRoutine(Unpack()); });
}

Routine CheckFix::Step_ReadUnPack() {
    OVERRIDABLE_ROUTINE(Step_ReadUnPack);
    WebRequestAsync download;
    const std::string failure =
        co_await download.DownloadAsync(GamePath::GetLocalStreamAssetPath() + Constant::XML_UNPACK);
    if (!failure.empty()) co_return Debugger::Log("加载Unpack.xml失败======" + download.Request->error());
    Log("Unpack.xml======" + download.Request->text());
    try {
        unpackXmlInfo = XMLManager::Instance().GetunpackInfo(download.Request->text(), false);
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("加载Unpack.xml失败======") + error.what());
    }
}

Routine CheckFix::Unpack() {
    OVERRIDABLE_ROUTINE(Unpack);
    Log("Begin Unpack ");
    for (const UnpackInfo& info : unpackXmlInfo) {
        const bool isChecked = info.gameName == Constant::HallGameName || info.ismainGame;
        if (isChecked && std::ranges::count(hotfixGames, info.gameName) == 0) hotfixGames.push_back(info.gameName);
        Log("unpackXmlInfo" + info.gameName);
        co_await DownLoadStreamAssetXml(info.gameName);
    }
    if (gameXmlInfos.empty()) Log("Unpack Keys Count 0");

    const UnpackInfos unpackInfos = ChooseFilesToUnpack();
    if (unpackInfos.empty()) co_return BeginCheckForUpdate();
    size_t downCount = 0;
    for (const auto& [module, files] : unpackInfos) downCount += files->items.size();
    if (downCount == 0) co_return co_await AppendXml(unpackInfos);

    const auto entry = std::make_shared<QXEntry>();
    entry->SetInvoker([this, unpackInfos, downCount,
                       number = std::make_shared<size_t>()](const runtime::Values& report) {
        if (report.at(0) != true) {
            unwritten_.insert(report.at(1).ToText());
            LogError(report.at(1).ToText() + "解压资源失败");
        }
        UIUpdate::Instance().SetSolveResProgress(static_cast<float>(++*number) / static_cast<float>(downCount), false);
        if (*number == downCount) StartRoutine(AppendXml(unpackInfos));
    });
    for (const auto& [module, files] : unpackInfos) StartRoutine(Extract(module, files, entry));
}

Routine CheckFix::DownLoadStreamAssetXml(std::string module) {
    OVERRIDABLE_ROUTINE(DownLoadStreamAssetXml, module);
    if (module.empty()) co_return Debugger::LogError("加载本地游戏xml，未传入模块名称");
    WebRequestAsync download;
    const std::string failure = co_await download.DownloadAsync(GamePath::GetLocalXmlPathIn(module));
    if (!failure.empty()) co_return Debugger::Log("加载模块" + module + "xml失败======" + download.Request->error());
    if (const std::string text = download.Request->text(); !text.empty()) gameXmlInfos[module] = text;
}

std::string CheckFix::GetModuleXml(const std::string& module) {
    OVERRIDABLE(GetModuleXml, module);
    return gameXmlInfos.contains(module) ? gameXmlInfos.at(module) : "";
}

CheckFix::UnpackInfos CheckFix::ChooseFilesToUnpack() {
    OVERRIDABLE(ChooseFilesToUnpack);
    UnpackInfos chosen;
    for (const auto& [module, text] : gameXmlInfos) {
        try {
            if (XMLManager::NeedsUnpacking(module, text))
                chosen.emplace(module, XMLManager::Instance().UnpackCompare(module, text));
        } catch (const std::exception& error) {
            LogError("the packaged manifest of " + module + " is refused: " + error.what());
        }
    }
    return chosen;
}

Routine CheckFix::Extract(std::string module, FileList files, std::shared_ptr<QXEntry> entry) {
    OVERRIDABLE_ROUTINE(Extract, module, files, entry);
    const std::string source = GamePath::GetStreamAssetPath(module, false);
    const std::string destination = GamePath::GetPersistentAssetDir(module);
    const std::vector<std::shared_ptr<XMLFileInfo>> list = files->items;
    for (const auto& file : list)
        co_await ApplyFile(module, source + file->filePath, destination + file->filePath, entry);
}

Routine CheckFix::ApplyFile(std::string module, std::string source, std::string destination,
                            std::shared_ptr<QXEntry> entry) {
    OVERRIDABLE_ROUTINE(ApplyFile, module, source, destination, entry);
    if (ReadsPackageDirectly()) {
        const std::optional<std::string> bytes = FileUtils::AuthGetFileData(source);
        if (bytes) co_return ResFromStreamingToPersistent(destination, *bytes, entry);
    } else {
        WebRequestAsync download;
        const std::string failure = co_await download.DownloadAsync(source);
        if (failure.empty()) co_return ResFromStreamingToPersistent(destination, download.Request->data(), entry);

        const std::string error = download.Request->error();
        if (FileUtils::FileExist(destination) && error != "404 Not Found") {
            LogError("拷贝资源失败 srcPath :" + source + "    error = " + error);
        } else if (FileUtils::FileExist(destination)) {
            runtime::Guarded([&] { FileUtils::DeleteFile(destination); });
        }
    }
    QXEntry::Fire(entry, {false, destination});
}

void CheckFix::ResFromStreamingToPersistent(const std::string& destination, const std::string& bytes,
                                            std::shared_ptr<QXEntry> entry) {
    OVERRIDABLE(ResFromStreamingToPersistent, destination, bytes, entry);
    const bool written = FileUtils::SaveFile(destination, bytes) >= 0;
    QXEntry::Fire(entry, {written, destination});
}

Routine CheckFix::AppendXml(UnpackInfos unpackInfos) {
    OVERRIDABLE_ROUTINE(AppendXml, unpackInfos);
    for (const auto& info : unpackInfos) {
        const std::string& module = info.first;
        const bool isWhole = std::ranges::none_of(info.second->items, [&](const auto& file) {
            return unwritten_.contains(GamePath::GetPersistentAssetDir(module) + file->filePath);
        });
        if (isWhole) {
            co_await ApplyFile(module, GamePath::GetLocalXmlPathIn(module), GamePath::GetPersistentXml(module),
                               nullptr);
        }
        runtime::Guarded([&] {
            if (XMLManager::NeedsUnpacking(module, gameXmlInfos.at(module))) WithdrawOutdatedManifest(module);
        });
    }
    UIUpdate::Instance().SetSolveResProgress(1, true);
    BeginCheckForUpdate();
}
