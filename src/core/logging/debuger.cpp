/*
 * Turns a format text and its arguments into a line with a level tag and sends it on by level. The
 * four level calls meet in `LogFlag`, which checks the mask, tells the listeners and then picks
 * the console, the file or both. Errors pass a repeat count on the way, so that one logged in a
 * loop does not flood the outputs. The file name, entry number, repeat counts and cached lines are
 * shared state under one recursive mutex, which nested calls take again.
 */
#include "core/logging/debuger.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include <execinfo.h>
#include <fmt/core.h>

#include "core/config/app_const.h"
#include "core/logging/debugger.h"
#include "core/text/composite_format.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"
#include "runtime/loop/time.h"
#include "script/environment.h"
#include "script/override.h"

namespace Engine {
namespace {

namespace files = runtime::files;
using runtime::Console;
using runtime::Values;

// How many old logs a cleanup leaves. It runs before the new file is made, so six can exist
// afterwards.
constexpr size_t retainNum = 5;

/// Recursive, since a listener may log.
std::recursive_mutex mutex;
bool mOnOff = true;
// Keyed by the finished line, arguments included, so two errors that differ in one number are
// counted apart.
std::unordered_map<std::string, int64_t> dicTagCount;
// Empty until the first entry is written, then the same for the rest of the run.
std::string strFileName;
int nindex = 0;
std::vector<std::string> listCacheLog;

std::string strLogSaveDir() { return AppConst::LocalDataPath() + "Log"; }

[[maybe_unused]] const bool kept = files::KeepForTheShell([] { return "Log"; });

// A combined flag such as 3 gets no tag. It can pass the mask and reach the listeners, but
// `LogFlag` then sends it to no output.
const char* PrefixOf(LogFlag flag) {
    switch (flag) {
        case LogFlag::Log: return "[LOG][I]:";
        case LogFlag::LogWarn: return "[LOG][W]:";
        case LogFlag::LogError:
        case LogFlag::EditLogError: return "[LOG][E]:";
        default: return "";
    }
}

/// The script's when one is calling, else the native one.
std::string CallStack() {
    if (std::string traceback = script::CurrentTraceback(); !traceback.empty()) return traceback;
    void* frames[24];
    const int count = ::backtrace(frames, std::size(frames));
    // The symbols come as one allocated block, so freeing the outer pointer frees the texts too. A
    // null result yields an empty trace.
    const std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
    return symbols ? runtime::Join({symbols.get(), symbols.get() + count}, "\n") : "";
}

}  // namespace

std::string& Debuger::LogFileDir() {
    static std::string folder = runtime::Application::dataFolder() + "/GameLog/";
    return folder;
}

runtime::Event<const std::string&>& Debuger::LogDelegate() {
    static runtime::Event<const std::string&> event;
    return event;
}

void Debuger::Log(const std::string& log, const Values& args) {
    OVERRIDABLE_STATIC(Log, log, args);
    LogFlag(LogFlag::Log, log, args);
}

void Debuger::LogWarning(const std::string& log, const Values& args) {
    OVERRIDABLE_STATIC(LogWarning, log, args);
    LogFlag(LogFlag::LogWarn, log, args);
}

void Debuger::LogError(const std::string& log, const Values& args) {
    OVERRIDABLE_STATIC(LogError, log, args);
    LogFlag(LogFlag::LogError, log, args);
}

void Debuger::EditLogError(const std::string& log, const Values& args) {
    OVERRIDABLE_STATIC(EditLogError, log, args);
    LogFlag(LogFlag::EditLogError, log, args);
}

void Debuger::LogFlag(Engine::LogFlag flag, const std::string& log, const Values& args) {
    OVERRIDABLE_STATIC(LogFlag, flag, log, args);
    // Tested before the lock and the formatting, so a masked line costs neither. A mask of 6
    // admits warnings (2) and errors (4) and drops 1 and 8.
    if ((static_cast<int>(flag) & static_cast<int>(LogMask.load())) == 0) return;

    // Held until the line is delivered, so that listeners and outputs see the lines in one order.
    // A listener must not wait for another thread that logs.
    const std::lock_guard lock(mutex);
    const std::string line = PrefixOf(flag) + FormatComposite(log, args);
    // This comes before the repeat check, so listeners hear of repeats that the outputs do not
    // get.
    LogDelegate().RaiseGuarded(line);
    // The one-argument overload does not format again, so braces that came in with an argument
    // survive. `Debugger` applies its own level here, whereas warnings go to the console directly.
    if (flag == LogFlag::Log) return Debugger::Log(line);
    if (flag == LogFlag::LogWarn) return Console::LogWarning(line);
    if (flag == LogFlag::EditLogError) return WriteToLogFile(line, false);
    if (flag != LogFlag::LogError) return;

    const std::string admitted = GetValidLog(line);
    if (admitted.empty()) return;
    WriteToLogFile(admitted, true);
    ReportingLog(admitted);
    Console::LogError(admitted);
}

// Lets the 1st, 10th and 100th occurrence through, the latter two with the count in front, and
// returns "" for the others. It takes no lock itself and relies on the caller holding the mutex.
std::string Debuger::GetValidLog(const std::string& content) {
    OVERRIDABLE_STATIC(GetValidLog, content);
    if (content.empty()) return content;
    const int64_t count = ++dicTagCount[content];
    if (count == 1) return content;
    return count == 10 || count == 100 ? fmt::format("次数：{0}  {1}", count, content) : "";
}

void Debuger::ReportingLog(const std::string& message) { OVERRIDABLE_STATIC(ReportingLog, message); }

void Debuger::WriteToLogFile(const std::string& message, bool showStack, const std::string& colorLog) {
    OVERRIDABLE_STATIC(WriteToLogFile, message, showStack, colorLog);
    const std::lock_guard lock(mutex);
    if (!mOnOff || message.empty()) return;

    const auto now = runtime::LocalTime::Now();
    const std::string moment =
        fmt::format("{}/{}/{} {}:{:02}:{:02}", now.year, now.month, now.day, now.hour, now.minute, now.second);
    std::string entry = fmt::format("【{0}】.[{1}]{2}\r\n", ++nindex, moment, message);
    if (showStack) entry += "[Stack trace]" + CallStack() + "\r\n";
    if (strFileName.empty()) {
        // On 7 March at 09:05:02 the name is "3.7(09.05.02).txt" in the log folder.
        strFileName = fmt::format("{}/{}.{}({:02}.{:02}.{:02}).txt", strLogSaveDir(), now.month, now.day, now.hour,
                                  now.minute, now.second);
    }
    try {
        // If the file disappears during a run, the next entry creates it again under the same
        // name.
        if (files::IsFile(strFileName)) return files::Append(strFileName, entry);
        files::CreateFolders(strLogSaveDir());
        ClearRedundancyFile();
        // The UTF-8 byte order mark belongs at the start of the file, so appended entries go
        // without it.
        files::Replace(strFileName, "\xEF\xBB\xBF" + entry);
    } catch (const std::exception&) {
        // There is nowhere left to report that the log cannot be written.
    }
}

void Debuger::ClearRedundancyFile() {
    OVERRIDABLE_STATIC(ClearRedundancyFile);
    try {
        std::vector<std::pair<std::filesystem::file_time_type, std::string>> logs;
        for (const std::string& path : files::List(strLogSaveDir())) {
            if (files::IsFile(path)) logs.emplace_back(std::filesystem::last_write_time(path), path);
        }
        // Sorted by time of last write, oldest first. The names would not do, as they hold no year
        // and do not pad the month.
        std::sort(logs.begin(), logs.end());
        // With eight logs this removes indices 0, 1 and 2. The sum on the left avoids `size() -
        // retainNum`, which would wrap around with fewer than five logs.
        for (size_t oldest = 0; oldest + retainNum < logs.size(); ++oldest) files::Remove(logs[oldest].second);
    } catch (const std::exception& error) {
        // Straight to the console, since `Debuger::LogError` would lead back into the file output
        // that is being set up. As the error ends here, a failed cleanup does not keep the new log
        // from being written.
        Console::LogError(error.what());
    }
}

void Debuger::SetOnOffState(bool state) {
    OVERRIDABLE_STATIC(SetOnOffState, state);
    const std::lock_guard lock(mutex);
    mOnOff = state;
}

void Debuger::AddCacheLog(const std::string& message, const std::string& tagTitle) {
    OVERRIDABLE_STATIC(AddCacheLog, message, tagTitle);
    const std::lock_guard lock(mutex);
    // The start mark opens an empty cache and is not written to the file; the message goes to
    // both.
    if (listCacheLog.empty() && !tagTitle.empty()) listCacheLog.push_back(fmt::format("★开始标记【{0}】", tagTitle));
    listCacheLog.push_back(message);
    WriteToLogFile(message, false);
}

void Debuger::ClearCacheLog() {
    OVERRIDABLE_STATIC(ClearCacheLog);
    const std::lock_guard lock(mutex);
    listCacheLog.clear();
}

std::string Debuger::GetStackTraceModelName() {
    OVERRIDABLE_STATIC(GetStackTraceModelName);
    std::string chain;
    for (const std::string& name : script::CallingFunctions()) {
        if (runtime::Contains("ResponseWrite,ResponseWriteError,", name)) continue;
        // Each name goes in front of the chain so far: "Load" gives "Load()", and "Main" after it
        // gives "Main()->Load()".
        chain = name + (chain.empty() ? "()" : "()->") + chain;
    }
    return chain;
}

std::string Debuger::GetSystemTimeString() {
    OVERRIDABLE_STATIC(GetSystemTimeString);
    const auto now = runtime::LocalTime::Now();
    // Fixed widths with the largest unit first, so that sorting the texts sorts them by time.
    return fmt::format("{:04}-{:02}-{:02}-{:02}-{:02}-{:02}", now.year, now.month, now.day, now.hour, now.minute,
                       now.second);
}

void DebugerExtension::Log(const runtime::Object& obj, const std::string& log, const Values& args) {
    OVERRIDABLE_STATIC(Log, obj, log, args);
    Debuger::Log(GetObjectName(obj) + log, args);
}

void DebugerExtension::LogWarning(const runtime::Object& obj, const std::string& log, const Values& args) {
    OVERRIDABLE_STATIC(LogWarning, obj, log, args);
    Debuger::LogWarning(GetObjectName(obj) + log, args);
}

void DebugerExtension::LogError(const runtime::Object& obj, const std::string& log, const Values& args) {
    OVERRIDABLE_STATIC(LogError, obj, log, args);
    Debuger::LogError(GetObjectName(obj) + log, args);
}

void DebugerExtension::EditLogError(const runtime::Object& obj, const std::string& log, const Values& args) {
    OVERRIDABLE_STATIC(EditLogError, obj, log, args);
    Debuger::EditLogError(GetObjectName(obj) + log, args);
}

std::string DebugerExtension::GetObjectName(const runtime::Object& obj) {
    OVERRIDABLE_STATIC(GetObjectName, obj);
    // "Game.Panel" becomes "Panel => "; a name without a dot stays whole.
    return runtime::Split(runtime::ClassNameOf(obj), ".").back() + " => ";
}

}  // namespace Engine
