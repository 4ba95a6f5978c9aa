#include "startup/update/file_transaction.h"

#include <ranges>
#include <set>

#include "runtime/base/error.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "script/override.h"

namespace {

namespace files = runtime::files;

/// The one byte that no path holds.
constexpr std::string_view fieldEnd("\0", 1);

}  // namespace

FileTransaction::Move::Move() { OVERRIDABLE_NEW(Move); }

FileTransaction::Step::Step() { OVERRIDABLE_NEW(Step); }

FileTransaction::FileTransaction(std::string root, const std::string& workFolder)
    : root_(std::move(root)), journal_(workFolder + "/journal"), asideFolder_(workFolder + "/replaced") {
    OVERRIDABLE_NEW(FileTransaction, root_, workFolder);
}

void FileTransaction::Run(const std::vector<Move>& moves) const {
    OVERRIDABLE(Run, moves);
    Settle();
    // A file left here by an earlier transaction would pass for one that this one has set aside.
    files::Remove(asideFolder_);

    std::vector<Step> steps;
    std::set<std::string> obstacles;
    for (const Move& move : moves) {
        // Nothing is moved to where it stands, so it belongs to no release any more, and goes aside like a file that
        // is replaced.
        const bool isBelowRoot = move.to.starts_with(root_ + "/");
        const std::string obstacle = isBelowRoot ? files::InTheWayOf(root_, move.to.substr(root_.size())) : "";
        if (!obstacle.empty() && obstacles.insert(obstacle).second) {
            Step& step = steps.emplace_back();
            step.from = obstacle;
            step.to = asideFolder_ + "/" + std::to_string(steps.size() - 1);
        }
        Step& step = steps.emplace_back();
        static_cast<Move&>(step) = move;
        step.aside = files::IsFile(move.to) ? asideFolder_ + "/" + std::to_string(steps.size() - 1) : "";
    }
    try {
        WriteJournal(steps);
        for (const Step& step : steps) {
            if (!step.aside.empty()) files::Move(step.to, step.aside);
            files::Move(step.from, step.to);
        }
        Close(steps);
    } catch (const std::exception&) {
        Settle();
        throw;
    }
    runtime::Guarded([this] { files::Remove(asideFolder_); });
}

void FileTransaction::Settle() const {
    OVERRIDABLE(Settle);
    if (!files::IsFile(journal_)) return;
    const std::vector<Step> steps = ReadJournal();
    for (const Step& step : steps | std::views::reverse) {
        if (step.to.starts_with(asideFolder_ + "/")) {
            PutBack(step);
            continue;
        }
        const bool oldFileIsInPlace = !step.aside.empty() && !files::IsFile(step.aside);
        if (oldFileIsInPlace) continue;
        if (files::IsFile(step.to)) files::Move(step.to, step.from);
        if (!step.aside.empty()) files::Move(step.aside, step.to);
    }
    Close(steps);
}

void FileTransaction::PutBack(const Step& obstacle) const {
    OVERRIDABLE(PutBack, obstacle);
    if (!files::IsFile(obstacle.to) && !files::IsFolder(obstacle.to)) return;
    // The moves that needed its place have been undone, but may have left the folders that they made.
    if (files::IsFolder(obstacle.from) && files::ListTree(obstacle.from).empty()) files::Remove(obstacle.from);
    files::Move(obstacle.to, obstacle.from);
}

void FileTransaction::Close(const std::vector<Step>& steps) const {
    OVERRIDABLE(Close, steps);
    std::set<std::string> folders;
    for (const Step& step : steps) {
        // Up to the root, since the folders on the way may be new too; a folder met before has had its own way up.
        for (std::string folder = step.to; folder.size() > root_.size();) {
            if (!folders.insert(folder = files::FolderOf(folder)).second) break;
        }
    }
    for (const std::string& folder : folders) files::FlushFolder(folder);
    files::Remove(journal_);
    files::FlushFolder(files::FolderOf(journal_));
}

void FileTransaction::WriteJournal(const std::vector<Step>& steps) const {
    OVERRIDABLE(WriteJournal, steps);
    std::string text;
    for (const Step& step : steps) {
        for (const std::string& path : {step.from, step.to, step.aside}) {
            if (!path.empty() && !path.starts_with(root_ + "/"))
                throw std::invalid_argument(path + " is not below " + root_);
            if (!path.empty()) text += path.substr(root_.size());
            text += fieldEnd;
        }
    }
    files::Replace(journal_, text);
}

std::vector<FileTransaction::Step> FileTransaction::ReadJournal() const {
    OVERRIDABLE(ReadJournal);
    std::vector<std::string> paths = runtime::Split(files::Read(journal_), fieldEnd);
    for (std::string& path : paths) {
        if (!path.empty()) path.insert(0, root_);
    }
    std::vector<Step> steps;
    for (size_t index = 0; index + 2 < paths.size(); index += 3) {
        Step& step = steps.emplace_back();
        step.from = paths[index];
        step.to = paths[index + 1];
        step.aside = paths[index + 2];
    }
    return steps;
}
