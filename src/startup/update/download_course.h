#pragma once

#include "runtime/loop/application.h"

/// How an update with files to fetch goes on.
enum class DownloadCourse {
    Skip,          ///< The scripts start on what is installed.
    AwaitNetwork,  ///< The user is asked to reconnect.
    Behind,        ///< The scripts start, and the files are fetched behind them.
    Ask,           ///< The user is told the size first.
    WithProgress,  ///< The files are fetched at once, and the scripts wait for them.
};

/// An automatic download is one small enough to need no question on a carrier's network.
constexpr DownloadCourse ChooseCourse(runtime::Network network, bool isForced, bool isAutomatic) {
    using enum DownloadCourse;
    if (network == runtime::Network::None) return isForced ? AwaitNetwork : Skip;
    if (network == runtime::Network::Carrier && !isAutomatic) return Ask;
    return isForced ? WithProgress : Behind;
}
