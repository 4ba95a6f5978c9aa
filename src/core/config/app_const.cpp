#include "core/config/app_const.h"

#include "runtime/base/strings.h"
#include "runtime/loop/application.h"
#include "script/override.h"

namespace {

std::string AsFolder(const std::string& path) { return runtime::ReplaceAll(path + "/", "\\", "/"); }

}  // namespace

std::string AppConst::LocalDataPath() {
    OVERRIDABLE_STATIC(LocalDataPath);
    static const std::string mLocalDataPath = AsFolder(runtime::Application::dataFolder());
    return mLocalDataPath;
}

std::string AppConst::streamingPath() {
    OVERRIDABLE_STATIC(streamingPath);
    static const std::string mStreamingPath = AsFolder(runtime::Application::streamingFolder());
    return mStreamingPath;
}

std::string AppConst::HotfixDir() {
    OVERRIDABLE_STATIC(HotfixDir);
    static const std::string mHotfixDir = LocalDataPath() + "GameAssets/";
    return mHotfixDir;
}

std::string AppConst::StreamingResDir() {
    OVERRIDABLE_STATIC(StreamingResDir);
    static const std::string mStreamingResDir = streamingPath() + "GameAssets/";
    return mStreamingResDir;
}

std::string AppConst::LocalDownPath() {
    OVERRIDABLE_STATIC(LocalDownPath);
    static const std::string mLocalDownPath = LocalDataPath() + "Down/";
    return mLocalDownPath;
}

std::string AppConst::LocalSandBoxResPath() {
    OVERRIDABLE_STATIC(LocalSandBoxResPath);
    static const std::string mLocalSandBoxResPath = LocalDataPath() + "res_list";
    return mLocalSandBoxResPath;
}

std::string AppConst::LocalActivityResPath() {
    OVERRIDABLE_STATIC(LocalActivityResPath);
    static const std::string mLocalActivityResPath = LocalDataPath() + "GameAssets/ActivityRes/";
    return mLocalActivityResPath;
}

std::string AppConst::LocalGameNoticeImgPath() {
    OVERRIDABLE_STATIC(LocalGameNoticeImgPath);
    static const std::string mLocalGameNoticeImgPath = LocalDataPath() + "NoticeImg/";
    return mLocalGameNoticeImgPath;
}

bool AppConst::IsNetworkReachable() {
    OVERRIDABLE_STATIC(IsNetworkReachable);
    return runtime::Application::network() != runtime::Network::None;
}

bool AppConst::IsWifi() {
    OVERRIDABLE_STATIC(IsWifi);
    return runtime::Application::network() == runtime::Network::Wifi;
}
