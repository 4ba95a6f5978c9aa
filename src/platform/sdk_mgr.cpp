/*
 * Chooses the platform's `ISDK`, starts it and carries its settings into the shell's global
 * constants. All of this happens on the first call of `SDKFramework`; later calls return the same
 * object. On Android the channel ids come from the application's meta-data, with a second source
 * if the first does not parse. Native answers take the other direction, through `OnSDKReturn` to
 * the scripts.
 */
#include "platform/sdk_mgr.h"

#include <fmt/core.h>

#include "core/calls/game_loop.h"
#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "core/shell_host.h"
#include "platform/android/android_api.h"
#include "runtime/base/strings.h"
#include "runtime/scene/scene_object.h"
#include "script/override.h"

namespace QX::Framework {
namespace {

using runtime::Application;
using runtime::Platform;

std::shared_ptr<ISDK> MakeImplementation() {
    if (Application::platform() == Platform::Android) return std::make_shared<AndroidAPI>();
    if (Application::platform() == Platform::IOS) return std::make_shared<IosAPI>();
    // Whatever is neither Android nor iOS ends up here.
    return std::make_shared<WindowsAPI>();
}

/// Takes both ids or neither.
bool TakeIds(const std::string& unionId, const std::string& siteId, const char* source) {
    const std::optional<int> first = runtime::ParseInt32(unionId);
    const std::optional<int> second = runtime::ParseInt32(siteId);
    // Both texts are parsed before either constant is written, so "12" with "x" changes nothing.
    if (!first || !second) return false;
    Constant::UNIONID = *first;
    Constant::SITEID = *second;
    Debugger::Log(fmt::format("{}{}-{}", source, *first, *second));
    return true;
}

void ReadAndroidChannel(ISDK& sdk) {
    const std::string updateChannel = sdk.GetMetaDataSdk(Constant::SDK_ResUpdatecChannels);
    const std::string unionId = sdk.GetMetaDataSdk(Constant::SDK_UpdateChannelID);
    if (!TakeIds(unionId, sdk.GetMetaDataSdk(Constant::SDK_ResUpdateClientChId), "androidChannel: ")) {
        const std::string channel = sdk.GetMetaDataSdk(Constant::SDK_UmengChannel);
        Debugger::Log("UMENG_CHANNEL: " + channel);
        const std::vector<std::string> pieces = runtime::Split(channel, "-");
        // The fallback holds both ids in one text: "7-15" gives `UNIONID` 7 and `SITEID` 15.
        // Further pieces are ignored, and with fewer than two the ids stay as they were.
        if (pieces.size() >= 2) TakeIds(pieces[0], pieces[1], "UMENG_CHANNEL: ");
    }
    Constant::UpdateChannel = updateChannel;
    const std::string openUpdate = sdk.GetMetaDataSdk(Constant::SDK_OpenResUpdate);
    // A missing entry leaves the switch alone. Only the exact text "true" turns it on; "True" or
    // "1" turns it off.
    if (!openUpdate.empty()) ShellHost::Get().isCheckUpdate() = openUpdate == "true";
}

}  // namespace

const runtime::Description SDKMgr::description =
    runtime::Describe<SDKMgr, Component>("QX.Framework.SDKMgr").Message("OnSDKReturn", &SDKMgr::OnSDKReturn);

SDKMgr::SDKMgr() { OVERRIDABLE_NEW(SDKMgr); }

SDKMgr& SDKMgr::Instance() {
    OVERRIDABLE_STATIC(Instance);
    // The scene is asked only while the kept reference is empty.
    if (!mInstance) mInstance = &ShellHost::sceneObject().GetOrAddComponent<SDKMgr>();
    return *mInstance;
}

ISDK& SDKMgr::SDKFramework() {
    OVERRIDABLE(SDKFramework);
    if (sdkFramework) return *sdkFramework;
    // Must be stored before `InitChannelData` runs, because that calls `SDKFramework` again; the
    // early return above is what ends the recursion.
    sdkFramework = MakeImplementation();
    sdkFramework->SDKInit();
    sdkFramework->SetSDKCallBack(name(), "OnSDKReturn");
    InitChannelData();
    return *sdkFramework;
}

void SDKMgr::OnSDKReturn(const std::string& szJson) {
    OVERRIDABLE(OnSDKReturn, szJson);
    // The JSON goes on unparsed, as the event's single argument.
    QXEntry::Fire(GameLoop::luaSDKCallBack, {szJson});
}

void SDKMgr::InitChannelData() {
    OVERRIDABLE(InitChannelData);
    ISDK& sdk = SDKFramework();
    if (Application::platform() == Platform::Android) ReadAndroidChannel(sdk);
    if (Application::platform() == Platform::IOS) {
        Constant::UpdateChannel = sdk.GetMetaDataSdk(Constant::SDK_ResUpdatecChannels);
        ShellHost::Get().isCheckUpdate() = sdk.GetCheckUpdate();
    }
    const int environment = sdk.GetIsDebug();
    // For example, 2 selects the test path and 0 the production path. This applies to every
    // platform, also those that skip both branches above.
    GamePath::m_szUrlCheck = environment == 1 || environment == 2 ? Constant::SERVER_PATH_TEST : Constant::SERVER_PATH;
}

}  // namespace QX::Framework
