// The last stage of `CheckFix`: fetching the listed files into the staging folders, and installing them.

#include <algorithm>

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "script/override.h"
#include "startup/lua_main.h"
#include "startup/update/check_fix.h"
#include "startup/update/file_download.h"
#include "startup/update/prompts.h"
#include "startup/update/ui_update.h"

using namespace QX::Framework;

void CheckFix::DownAllFile() {
    OVERRIDABLE(DownAllFile);
    const int downCount = static_cast<int>(diffFiles.size());
    Debugger::Log(fmt::format("开始更新文件 更新总数{}", downCount));
    attempts_.clear();
    retriesUsed_.clear();
    isGivingUp_ = isDiskFull_ = false;
    downLoadIndex = nowDownLoadCount = 0;
    if (downCount == 0) return FinishDownload();
    std::vector<int64_t> sizes;
    for (const auto& file : diffFiles) sizes.push_back(file->size);
    if (!file_download::FitsOnDisk(file_download::TotalOf(sizes), TAG)) {
        isDiskFull_ = true;
        return GiveUp();
    }

    downLoadNode = DownLoadNode();
    downLoadNode.qxEntry = std::make_shared<QXEntry>();
    downLoadNode.qxEntry->SetInvoker(
        [this, downCount, number = std::make_shared<int>()](const runtime::Values& report) {
            if (report.at(0) == "false") return LogError(report.at(1).ToText() + "下载资源失败");
            --nowDownLoadCount;
            Log(fmt::format("----下载进度 = {}/{}", ++*number, downCount));
            const bool isDone = *number == downCount;
            // The scripts may have taken the panel apart, and the download must not depend on it.
            runtime::Guarded(
                [&] { UIUpdate::Instance().CallBack(isDone, isDone, runtime::FromValue<int64_t>(report[0])); });
            if (isDone) FinishDownload();
        });
    isDownLoad = true;
}

void CheckFix::DownFileProcess() {
    OVERRIDABLE(DownFileProcess);
    for (; nowDownLoadCount < maxDownLoadCount && downLoadIndex < std::ssize(diffFiles); ++nowDownLoadCount)
        DownHotFile(diffFiles[downLoadIndex++], downLoadNode.qxEntry);
    isDownLoad = downLoadIndex < std::ssize(diffFiles);
}

void CheckFix::DownHotFile(std::shared_ptr<XMLFileInfo> file, std::shared_ptr<QXEntry> entry) {
    OVERRIDABLE(DownHotFile, file, entry);
    // The requests are this component's own, so they outlast scene loads.
    auto request = file_download::Start(runtime::Ref(file.get())->urlPath, GamePath::GetTempFilePath(*file),
                                        file->fileMD5, file->size);
    Attempt& attempt = attempts_.emplace_back();
    attempt.file = std::move(file);
    attempt.entry = std::move(entry);
    attempt.request = std::move(request);
}

void CheckFix::CollectAttempts() {
    OVERRIDABLE(CollectAttempts);
    std::vector<Attempt> ended;
    for (Attempt& attempt : std::exchange(attempts_, {}))
        (attempt.request->isDone() ? ended : attempts_).push_back(std::move(attempt));

    for (const Attempt& attempt : ended) {
        attempt.request->succeeded() ? QXEntry::Fire(attempt.entry, {attempt.file->size}) : RetryOrGiveUp(attempt);
    }
    if (attempts_.empty() && std::exchange(isGivingUp_, false)) GiveUp();
}

void CheckFix::RetryOrGiveUp(const Attempt& failed) {
    OVERRIDABLE(RetryOrGiveUp, failed);
    const XMLFileInfo& file = *failed.file;
    const std::string& error = failed.request->error();
    QXEntry::Fire(failed.entry, {"false", file.fileName});
    Log("----WWW文件下载失败 = " + file.fileName + " error = " + error + " urlPath = " + file.urlPath);
    if (failed.request->isDiskFull()) {
        LogError("the data folder is full: " + error);
        isDiskFull_ = true;
    }
    if (!isGivingUp_ && retriesUsed_[&file]++ < file_download::retries) {
        DownHotFile(failed.file, failed.entry);
    } else {
        isGivingUp_ = true;
        isDownLoad = false;
    }
    PostBigDataWebError(error);
}

void CheckFix::FinishDownload() {
    OVERRIDABLE(FinishDownload);
    Debugger::Log(fmt::format("缓存目录复制出来，启动游戏{}", diffFiles.size()));
    isForced_ ? ReplaceCoachtoLocalCallback(true) : Conclude(false);
}

void CheckFix::ReplaceCoachtoLocalCallback(bool isDownload) {
    OVERRIDABLE(ReplaceCoachtoLocalCallback, isDownload);
    if (isDownload || needsInstalling_) return Conclude(true);
    // A module whose manifest did not arrive may yet need what it has staged.
    for (const auto& fetched : saveXmlGame) runtime::Guarded([&] { GamePath::DeleteCoachFiles(fetched.first, false); });
    LuaMain::StartScriptsWhenLoaded();
}

void CheckFix::Conclude(bool installNow) {
    OVERRIDABLE(Conclude, installNow);
    try {
        installer::Record(release_);
        if (installNow && !LuaMain::Instance().HasStartedScripts()) installer::InstallRecorded();
    } catch (const std::exception& error) {
        LogError(std::string("the update is not installed: ") + error.what());
        isDiskFull_ = runtime::files::IsWantOfSpace(error);
        return GiveUp();
    }
    LuaMain::StartScriptsWhenLoaded();
}

void CheckFix::GiveUp() {
    OVERRIDABLE(GiveUp);
    if (isForced_) {
        StartRoutine(
            prompts::Confirm(isDiskFull_ ? prompts::diskFull : Constant::c_sConnectWebError, [this] { TryAgain(); }));
        return;
    }
    UIUpdate::Instance().HideThisPanel();
    LuaMain::StartScriptsWhenLoaded();
}

void CheckFix::TryAgain() {
    OVERRIDABLE(TryAgain);
    // From the manifests at hand: fetching them anew could fail too, and that would let the scripts start.
    diffFiles.clear();
    for (const std::string& module : hotfixGames) {
        if (release_.contains(module)) Compare(module, saveXmlGame.at(module));
    }
    DownAllFile();
}
