#include "startup/update/module_check.h"

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debuger.h"
#include "core/logging/debugger.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/io/local_address.h"
#include "runtime/loop/application.h"
#include "runtime/loop/time.h"
#include "script/override.h"
#include "startup/manifests/manifest.h"
#include "startup/update/file_download.h"
#include "storage/files/file_utils.h"

namespace QX::Framework {
namespace {

using Reply = std::shared_ptr<runtime::WebRequest>;

void Log(const std::string& text) { Debugger::Log(ModuleCheck::TAG + text); }

/// Scripts may leave any callback out.
template <class Callback, class... Arguments>
void Tell(const Callback& callback, Arguments... arguments) {
    if (callback) callback(arguments...);
}

float Fraction(int done, size_t total) { return static_cast<float>(done) / static_cast<float>(total); }

bool FitsOnDisk(const std::vector<ModuleCheck::ModuleXMLInfo>& files) {
    std::vector<int64_t> sizes;
    for (const ModuleCheck::ModuleXMLInfo& file : files) sizes.push_back(file.size);
    return file_download::FitsOnDisk(file_download::TotalOf(sizes), ModuleCheck::TAG);
}

}  // namespace

const runtime::Description ModuleCheck::description =
    runtime::Describe<ModuleCheck, Component>("QX.Framework.ModuleCheck");

ModuleCheck::ModuleXMLInfo::ModuleXMLInfo() { OVERRIDABLE_NEW(ModuleXMLInfo); }

ModuleCheck::ModuleCheck() { OVERRIDABLE_NEW(ModuleCheck); }

void ModuleCheck::InitData(const std::string& module) {
    OVERRIDABLE(InitData, module);
    manifest::CheckModuleName(module);
    if (module != Module) {
        // What was found out about another module must not end up in this one's folder.
        UpList.clear();
        BeginDownload();
    }
    Module = module;
    folderpath = GetPersistentAssetPath() + module + "/";
    mInstance = this;
    Log(module + ">>>>模块目录>>>>>" + folderpath);
}

ModuleCheck* ModuleCheck::Instance() {
    OVERRIDABLE(Instance);
    if (!mInstance) mInstance = this;
    return mInstance;
}

void ModuleCheck::SetInstance(ModuleCheck* value) {
    OVERRIDABLE(SetInstance, value);
    mInstance = value;
}

// Paths.

std::string ModuleCheck::GetPersistentAssetPath() {
    OVERRIDABLE(GetPersistentAssetPath);
    return GamePath::GetPersistentPath();
}

std::string ModuleCheck::GetWebAssetPath() {
    OVERRIDABLE(GetWebAssetPath);
    return GamePath::GetWebFilePath(Module, "/");
}

std::string ModuleCheck::GetStreamAssetPath() {
    OVERRIDABLE(GetStreamAssetPath);
    return fmt::format("/{}/", Constant::KIND_ID);
}

std::string ModuleCheck::InstalledPath(const std::string& fileName) const {
    OVERRIDABLE(InstalledPath, fileName);
    if (folderpath.empty()) throw std::logic_error("InitData has not named the module");
    return runtime::files::JoinUnder(folderpath, fileName);
}

// Manifests.

std::string ModuleCheck::GetXmlResultsNodeValue(const std::string& xmlTxt, const std::string& attribute) {
    OVERRIDABLE(GetXmlResultsNodeValue, xmlTxt, attribute);
    return manifest::HeaderValue(xmlTxt, attribute);
}

int ModuleCheck::GetXmlResVersionCode(const std::string& xmlTxt) {
    OVERRIDABLE(GetXmlResVersionCode, xmlTxt);
    return manifest::HeaderNumber(xmlTxt, Constant::XML_RESCODE);
}

void ModuleCheck::FormatXmlNode(const std::optional<std::string>& xmlText, bool isServer) {
    OVERRIDABLE(FormatXmlNode, xmlText, isServer);
    if (!xmlText) Debugger::Log(std::string("解析的xml为空") + (isServer ? "True" : "False"));
    if (isServer) m_dicweb.Clear();
    Entries& entries = isServer ? m_dicweb : m_diclocal;
    const runtime::files::Limits limits = runtime::files::LimitsOf(runtime::Application::dataFolder());
    for (const manifest::Node& item : manifest::ItemsOf(manifest::Parse(xmlText.value_or("")))) {
        // A file that could never be written would be fetched again on every try.
        if (isServer) manifest::CheckFilePlace("/" + item.Attribute(Constant::XML_ITEM_FILENAME), folderpath, limits);
        ModuleXMLInfo info;
        info.id = item.Int32(Constant::XML_ITEM_ID);
        info.size = item.Int64(Constant::XML_ITEM_SIZE);
        info.fileName = item.Attribute(Constant::XML_ITEM_FILENAME);
        info.fileMD5 = item.Attribute(Constant::XML_ITEM_FILEMD5);
        entries.ContainsKey(info.fileName) ? entries.UpdateValue(info.fileName, info)
                                           : entries.Add(info.fileName, info);
    }
}

runtime::Routine ModuleCheck::WWWLoadFile(std::string szURL, std::function<void(Reply)> Callback, bool islocal) {
    OVERRIDABLE_ROUTINE(WWWLoadFile, szURL, Callback, islocal);
    // The time makes the address a new one to every cache on the way.
    if (!islocal) szURL += "?" + std::to_string(runtime::Time::unixSeconds());
    const auto request = std::make_shared<runtime::WebRequest>(szURL);
    co_await request->Send();
    if (!request->succeeded()) Log("WWW下载错误 = " + request->error());
    Tell(Callback, request->succeeded() ? request : nullptr);
}

void ModuleCheck::LoadwebXml(std::function<void(std::optional<std::string>)> action) {
    OVERRIDABLE(LoadwebXml, action);
    if (!webXml.empty()) return Tell(action, webXml);
    const auto handOver = [action](const Reply& reply) {
        Tell(action, reply ? std::optional(reply->text()) : std::nullopt);
    };
    StartRoutine(WWWLoadFile(GetWebAssetPath() + GamePath::SZ_UPDATE_XML(), handOver, false));
}

void ModuleCheck::ReplaceXml(Progress act) {
    OVERRIDABLE(ReplaceXml, act);
    if (!finishedXml_.empty()) return InstallManifest(std::exchange(finishedXml_, ""), act);
    LoadwebXml([self = runtime::Ref(this), act](const std::optional<std::string>& text) {
        if (text) self->InstallManifest(*text, act);
    });
}

void ModuleCheck::InstallManifest(const std::string& text, const Progress& act) {
    OVERRIDABLE(InstallManifest, text, act);
    // Throws for a text that is no manifest, such as a proxy's page.
    manifest::Parse(text);
    const bool written = FileUtils::SaveFile(InstalledPath(GamePath::SZ_UPDATE_XML()), text) >= 0;
    if (written && !StopDownLoad) Tell(act, 1.0f);
}

// Checking.

bool ModuleCheck::ModuleExist() {
    OVERRIDABLE(ModuleExist);
    const std::string path = folderpath + GamePath::SZ_UPDATE_XML();
    Log("当前模块是否存在,xml地址" + path);
    return FileUtils::FileExist(path);
}

void ModuleCheck::CheckGame(std::function<void(int)> callback) {
    OVERRIDABLE(CheckGame, callback);
    UpList.clear();
    m_dicweb.Clear();
    m_diclocal.Clear();
    if (!ModuleExist()) return Debugger::Log(Module + "当前模块不存在>>>>>>>无需检测更新");
    LoadwebXml([self = runtime::Ref(this), callback](const std::optional<std::string>& text) {
        if (text) return self->CompareWithInstalled(*text, callback);
        Log(self->Module + "当前模块线上没有资源,对应资源文件夹" + GamePath::m_szPlatformTAG());
        Tell(callback, 0);
    });
}

void ModuleCheck::CompareWithInstalled(const std::string& webText, const std::function<void(int)>& callback) {
    OVERRIDABLE(CompareWithInstalled, webText, callback);
    FormatXmlNode(webText, true);
    Log(fmt::format("{} has {} files on the web", Module, m_dicweb.Count()));
    const auto compare = [this, webText, web = m_dicweb.Values(), callback](const Reply& installed) {
        if (!installed) return Log(Module + "本地Persistent下没有资源");
        FormatXmlNode(installed->text(), false);
        if (GetXmlResVersionCode(webText) < GetXmlResVersionCode(installed->text())) return Tell(callback, 0);
        upListXml_ = webText;
        UpList = web;
        std::erase_if(UpList, [this](const ModuleXMLInfo& file) {
            return m_diclocal.ContainsKey(file.fileName) && m_diclocal[file.fileName].fileMD5 == file.fileMD5;
        });
        Tell(callback, UpList.empty() ? 0 : 1);
    };
    StartRoutine(WWWLoadFile("file://" + InstalledPath(GamePath::SZ_UPDATE_XML()), compare, true));
}

bool ModuleCheck::CheckLocalCoachFile(const std::string& fileName, const std::string& fileMD5) {
    OVERRIDABLE(CheckLocalCoachFile, fileName, fileMD5);
    const std::string path = InstalledPath(fileName);
    if (!FileUtils::FileExist(path)) return false;
    if (FileUtils::GetFileBytesMD5(path) == runtime::ToUpper(fileMD5)) return true;
    FileUtils::DeleteFile(path);
    return false;
}

// Downloading.

void ModuleCheck::BeginDownload() {
    OVERRIDABLE(BeginDownload);
    ++downloadSerial_;
    StopDownLoad = false;
    m_loadFileCount = 0;
}

void ModuleCheck::StopAll() {
    OVERRIDABLE(StopAll);
    StopDownLoad = true;
}

void ModuleCheck::UpdateModule(Progress action) {
    OVERRIDABLE(UpdateModule, action);
    BeginDownload();
    if (UpList.empty()) return Debugger::Log("无更新文件 操作错误");
    if (!FitsOnDisk(UpList)) return StopAll();
    const auto onFile = [self = runtime::Ref(this), total = UpList.size(), text = upListXml_, action] {
        if (!self->FinishIfComplete(total, text, action)) Tell(action, Fraction(self->m_loadFileCount, total));
    };
    for (const ModuleXMLInfo& file : std::vector(UpList)) StartRoutine(DownModuleFile(file, onFile));
}

void ModuleCheck::DownLoadModule(Progress action) {
    OVERRIDABLE(DownLoadModule, action);
    BeginDownload();
    tempList.clear();
    m_dicweb.Clear();
    loadIndex = 0;
    LoadwebXml([self = runtime::Ref(this), serial = downloadSerial_, action](const std::optional<std::string>& text) {
        if (!text) return Debugger::Log(self->Module + "模块线上没有资源 请上传");
        if (serial == self->downloadSerial_) self->DownloadMissing(*text, action);
    });
}

void ModuleCheck::DownloadMissing(const std::string& webText, const Progress& action) {
    OVERRIDABLE(DownloadMissing, webText, action);
    FormatXmlNode(webText, true);
    for (const ModuleXMLInfo& file : std::vector(m_dicweb.Values())) {
        if (CheckLocalCoachFile(file.fileName, file.fileMD5)) m_dicweb.Remove(file.fileName);
    }
    tempList = m_dicweb.Values();
    tempListXml_ = webText;
    if (FinishIfComplete(tempList.size(), webText, action)) return;
    if (!FitsOnDisk(tempList)) return StopAll();
    while (!StopDownLoad && loadIndex < std::min<int>(maxThread, std::ssize(tempList))) LoadData(++loadIndex, action);
}

void ModuleCheck::LoadData(int index, Progress action) {
    OVERRIDABLE(LoadData, index, action);
    if (index < 1 || index > std::ssize(tempList)) throw std::out_of_range("there is no file at that index");
    StartRoutine(DownModuleFile(tempList[index - 1], [self = runtime::Ref(this), action] {
        const size_t total = self->tempList.size();
        if (self->FinishIfComplete(total, self->tempListXml_, action) || self->StopDownLoad) return;
        if (std::cmp_less(self->loadIndex, total)) self->LoadData(++self->loadIndex, action);
        Tell(action, Fraction(self->m_loadFileCount, total));
    }));
}

runtime::Routine ModuleCheck::DownModuleFile(ModuleXMLInfo fileInfo, std::function<void()> callback) {
    OVERRIDABLE_ROUTINE(DownModuleFile, fileInfo, callback);
    const int serial = downloadSerial_;
    for (int attempt = 0; attempt <= file_download::retries; ++attempt) {
        const Reply request =
            file_download::Start(runtime::local::Below(GetWebAssetPath(), fileInfo.fileName),
                                 InstalledPath(fileInfo.fileName), runtime::ToUpper(fileInfo.fileMD5), fileInfo.size);
        do {
            co_await runtime::NextFrame();
            if (serial != downloadSerial_) co_return;
        } while (!request->isDone());

        if (request->succeeded()) {
            ++m_loadFileCount;
            co_return Tell(callback);
        }
        if (request->isDiskFull()) Engine::Debuger::LogError(TAG + ("the module folder is full: " + request->error()));
        Engine::Debuger::LogError(TAG + ("下载失败自动继续下载" + fileInfo.fileName));
    }
    StopDownLoad = true;
}

bool ModuleCheck::FinishIfComplete(size_t total, const std::string& checkedXml, const Progress& action) {
    OVERRIDABLE(FinishIfComplete, total, checkedXml, action);
    Log(fmt::format("download progross>>>>>>>>>>>{}/{}", total, m_loadFileCount));
    if (std::cmp_not_equal(m_loadFileCount, total)) return false;
    m_loadFileCount = 0;
    finishedXml_ = checkedXml;
    webXml.clear();
    ReplaceXml(action);
    return true;
}

}  // namespace QX::Framework
