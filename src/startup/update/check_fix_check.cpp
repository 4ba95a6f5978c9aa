// The second stage of `CheckFix`: asking the web service, comparing the web manifests, and deciding.

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "core/text/read_json.h"
#include "net/web/web_control.h"
#include "net/web/web_request_async.h"
#include "platform/sdk_mgr.h"
#include "runtime/base/strings.h"
#include "script/override.h"
#include "startup/lua_main.h"
#include "startup/update/check_fix.h"
#include "startup/update/download_course.h"
#include "startup/update/prompts.h"
#include "startup/update/ui_update.h"

using namespace QX::Framework;
using runtime::Application;
using runtime::Routine;

namespace {

constexpr int success = 10000;
/// The union whose iOS builds ask for the review state, where the others ask for a newer build.
constexpr int reviewedUnion = 173;

/// A handler for a reply that may come after the component has gone.
template <class... Arguments>
auto ReplyTo(CheckFix* component, void (CheckFix::*handler)(Arguments...)) {
    return [self = runtime::Ref(component), handler](Arguments... arguments) {
        // Else the reply to a script's post would come here too, and set the chain going a second time.
        CellService::ForgetCallbacks();
        if (self) (*self.*handler)(arguments...);
    };
}

std::string Unescape(const std::string& escaped) {
    std::string text;
    for (size_t index = 0; index < escaped.size(); ++index) {
        const auto byte = escaped[index] == '%' ? runtime::FromHex(escaped.substr(index + 1, 2)) : std::nullopt;
        if (byte && !byte->empty()) {
            text += *byte;
            index += 2;
        } else {
            text += escaped[index] == '+' ? ' ' : escaped[index];
        }
    }
    return text;
}

/// The release that a hot-folder reply names, which may be ""; nothing unless the reply is a success.
std::optional<std::string> ReleaseNamedBy(const std::string& reply) {
    try {
        const runtime::Value json = runtime::ParseJson(reply);
        if (ReadJson::ReadString(json, "code") == std::to_string(success)) return ReadJson::ReadString(json, "data");
    } catch (const runtime::JsonError& error) {
        Debugger::Log(error.what());
    }
    return std::nullopt;
}

}  // namespace

CheckFix::GameUpdate::GameUpdate(const std::string& json) {
    OVERRIDABLE_NEW(GameUpdate, json);
    try {
        const runtime::Value root = runtime::ParseJson(json);
        const auto* members = root.As<runtime::Collection>();
        if (!members || members->IsSequence()) throw std::runtime_error("the reply is not an object");
        if (const runtime::Value result = members->Get("Result"); !result.IsNull()) {
            const std::optional<int> number = runtime::ParseInt32(result.ToText());
            if (!number) throw std::runtime_error("Result is not a whole number");
            Result = *number;
        }
        Message = members->Get("Message").ToText();
        Version = members->Get("Version").ToText();
        IsforceUpdate = members->Get("IsforceUpdate").ToText();
        URL = members->Get("URL").ToText();
        ContentDescription = members->Get("ContentDescription").ToText();
    } catch (const runtime::JsonError& error) {
        Debugger::LogError(std::string("Error in create GameUpdate1:") + error.what());
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("Error in create GameUpdate2:") + error.what());
    }
}

void CheckFix::BeginCheckForUpdate() {
    OVERRIDABLE(BeginCheckForUpdate);
    // After unpacking, which may have brought something newer, and before anything that needs the network.
    try {
        if (!LuaMain::Instance().HasStartedScripts()) installer::InstallLeftOver();
    } catch (const std::exception& error) {
        LogError(std::string("an earlier download is not installed: ") + error.what());
    }

    Log("BeginCheckForUpdate(开始检测更新)");
    try {
        WebControl::InitParam();
        if (Application::platform() != runtime::Platform::IOS) return RequestHotFolder();
        if (Constant::UNIONID == reviewedUnion) {
            return WebControl::GetGameIsCheck(ReplyTo(this, &CheckFix::CheckAppstoreSuccessCallBack),
                                              ReplyTo(this, &CheckFix::CheckAppstoreFailCallBack));
        }
        WebControl::RequestIosWebGameUpdate(
            ReplyTo(this, &CheckFix::IOSUpdateSuccessCallBack),
            [next = ReplyTo(this, &CheckFix::RequestHotFolder)](const auto&) { next(); });
    } catch (const std::exception& error) {
        // A request that cannot even be made, as without a secret, must not keep the game from starting.
        LogError(error.what());
        UpdateFailCallBack(error.what());
    }
}

void CheckFix::CheckAppstoreSuccessCallBack(const IsCheckResult& result) {
    OVERRIDABLE(CheckAppstoreSuccessCallBack, result);
    ISDK& sdk = SDKMgr::Instance().SDKFramework();
    sdk.SetInCheck(runtime::ParseInt32(result.isCheck) == 1);
    Debugger::Log(std::string("-----Appstore审核-----") + (sdk.GetIsCheck() ? "True" : "False"));
    RequestHotFolder();
}

void CheckFix::CheckAppstoreFailCallBack(const std::string& error) {
    OVERRIDABLE(CheckAppstoreFailCallBack, error);
    UpdateFailCallBack("");
}

void CheckFix::IOSUpdateSuccessCallBack(const std::string& reply) {
    OVERRIDABLE(IOSUpdateSuccessCallBack, reply);
    const GameUpdate update(reply);
    if (update.Result != success) return RequestHotFolder();
    Debugger::Log("检测更新成功回调 -- " + update.IsforceUpdate + " szCon = " + Unescape(update.ContentDescription) +
                  " URL = " + update.URL);
    if (update.IsforceUpdate == "2") return RequestHotFolder();
    StartRoutine(OfferStoreUpdate(update));
}

Routine CheckFix::OfferStoreUpdate(GameUpdate update) {
    OVERRIDABLE_ROUTINE(OfferStoreUpdate, update);
    const bool accepted = co_await prompts::Ask("游戏检测到新版本，是否更新？", update.IsforceUpdate == "1");
    if (!accepted) co_return RequestHotFolder();
    Application::OpenURL(update.URL);
    Application::Quit();
}

void CheckFix::RequestHotFolder() {
    OVERRIDABLE(RequestHotFolder);
    Log("RequestHotFolder");
    WebControl::RequestGameUpdate(ReplyTo(this, &CheckFix::UpdateSuccessCallBack),
                                  ReplyTo(this, &CheckFix::UpdateFailCallBack));
}

void CheckFix::UpdateSuccessCallBack(const std::string& reply) {
    OVERRIDABLE(UpdateSuccessCallBack, reply);
    Log("检测更新成功回调  " + reply);
    const std::optional<std::string> release = ReleaseNamedBy(reply);
    if (!release) return UpdateFailCallBack("");
    if (!release->empty()) GamePath::m_szOnLinefolder = GamePath::m_szUpdatefolder + "/" + *release;
    StartRoutine(CheckGameUpdate());
}

void CheckFix::UpdateFailCallBack(const std::string& error) {
    OVERRIDABLE(UpdateFailCallBack, error);
    Log("UpdateFailCallBack");
    LuaMain::StartScriptsWhenLoaded();
}

Routine CheckFix::CheckGameUpdate() {
    OVERRIDABLE_ROUTINE(CheckGameUpdate);
    for (const std::string& module : hotfixGames) {
        WebRequestAsync download;
        const std::string failure = co_await download.DownloadAsync(GamePath::GetWebXmlPath(module));
        if (!failure.empty()) {
            Log("GetWebXml = " + download.Request->error());
            PostBigDataWebError(download.Request->error());
            continue;
        }
        saveXmlGame[module] = download.Request->data();
        if (std::string currentwebXml = download.Request->text(); !currentwebXml.empty())
            Compare(module, std::move(currentwebXml));
    }
    isForced_ = !release_.empty() && XMLManager::Instance().isForceUpdate();
    diffFiles.empty() ? ReplaceCoachtoLocalCallback(false) : DifferentNetworkHandle();
}

void CheckFix::Compare(const std::string& module, std::string webXml) {
    OVERRIDABLE(Compare, module, webXml);
    XmlInfo& info = XMLManager::Instance().GetXmlInfo(module);
    info.ModuleXmlEdit(std::move(webXml));
    const FileList files = info.GetDiffFiles();
    // What was listed before the manifest broke off must not count towards the size either.
    if (info.verdict().isRefused) return files->items.clear();
    release_[module] = saveXmlGame.at(module);
    needsInstalling_ |= info.verdict().needsInstalling;
    diffFiles.insert(diffFiles.end(), files->items.begin(), files->items.end());
}

void CheckFix::DifferentNetworkHandle() {
    OVERRIDABLE(DifferentNetworkHandle);
    const runtime::Network network = Application::network();
    if (network == runtime::Network::None) Debugger::Log("网络已断开");
    UIUpdate& panel = UIUpdate::Instance();
    // The size counts only on a carrier's network, and is not even weighed elsewhere.
    const bool isAutomatic = network == runtime::Network::Carrier && XMLManager::Instance().BoAutoLoad();
    switch (ChooseCourse(network, isForced_, isAutomatic)) {
        case DownloadCourse::Skip: return LuaMain::StartScriptsWhenLoaded();
        case DownloadCourse::AwaitNetwork:
            StartRoutine(prompts::Confirm(prompts::networkDown, [this] { DifferentNetworkHandle(); }));
            return;
        case DownloadCourse::Behind:
            LuaMain::StartScriptsWhenLoaded();
            DownAllFile();
            // Asked for afresh: the scripts that have just started may have taken the panel apart.
            if (network == runtime::Network::Wifi) UIUpdate::Instance().HideThisPanel();
            return;
        case DownloadCourse::Ask: panel.CheckShowUpdate(isForced_, false); return panel.SetUpdate(true);
        case DownloadCourse::WithProgress:
            panel.CheckShowUpdate(true, true);
            panel.SetUpdate(false);
            return DownAllFile();
    }
}
