#include "startup/update/installer.h"

#include <algorithm>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "runtime/base/error.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"
#include "startup/manifests/file_digests.h"
#include "startup/manifests/manifest.h"
#include "startup/update/file_transaction.h"

namespace installer {
namespace {

namespace files = runtime::files;
using QX::Framework::GamePath;
using Moves = std::vector<FileTransaction::Move>;

std::string WorkFolder() { return runtime::Application::dataFolder() + "/Install"; }

[[maybe_unused]] const bool kept = files::KeepForTheShell([] { return "Install"; });

/// Holds each module's manifest under the module's name.
std::string RecordFolder() { return WorkFolder() + "/release"; }
/// A record is made and deleted under this name, so that the real one always has all its modules or none.
std::string DraftFolder() { return WorkFolder() + "/draft"; }

FileTransaction Transaction() { return {runtime::Application::dataFolder(), WorkFolder()}; }

FileTransaction::Move MoveOf(std::string from, std::string to) {
    FileTransaction::Move move;
    move.from = std::move(from);
    move.to = std::move(to);
    return move;
}

std::vector<std::string> RecordedManifests() {
    return files::IsFolder(RecordFolder()) ? files::List(RecordFolder()) : std::vector<std::string>();
}

void DiscardRecord() {
    files::Remove(DraftFolder());
    if (!files::IsFolder(RecordFolder())) return;
    files::Move(RecordFolder(), DraftFolder());
    files::Remove(DraftFolder());
}

bool IsSuperseded(const std::string& recorded) {
    const std::string installed = GamePath::GetPersistentXml(files::NameOf(recorded));
    return files::IsFile(installed) && manifest::IsNewer(files::Read(installed), files::Read(recorded));
}

/// The moves after which the module's installed files match the manifest. Throws when there are no such.
Moves MovesFor(const std::string& module, const std::string& text) {
    const std::vector<manifest::Node> items = manifest::ItemsOf(manifest::Parse(text));
    const std::vector<std::string> installed = manifest::PathsUnder(GamePath::GetPersistentAssetDir(module), items);
    const std::vector<std::string> staged = manifest::PathsUnder(GamePath::GetTempPath(module), items);
    FileDigests digests;
    digests.Prepare(installed);
    digests.Prepare(staged);

    Moves moves;
    // A file may be listed twice, and the manifest may list its own name.
    std::map<std::string, std::string> listed{{files::Absolute(GamePath::GetPersistentXml(module)), "the manifest"}};
    for (size_t index = 0; index < items.size(); ++index) {
        const std::string digest = items[index].Attribute(Constant::XML_ITEM_FILEMD5);
        const auto [entry, isFirst] = listed.try_emplace(files::Absolute(installed[index]), digest);
        if (entry->second != digest) throw std::runtime_error(installed[index] + " is listed with two contents");
        if (!isFirst || digests.Of(installed[index]) == digest) continue;
        if (digests.Of(staged[index]) != digest) throw std::runtime_error(staged[index] + " is missing or damaged");
        // An entry without a digest counts as staged with no file there.
        if (!digest.empty()) moves.push_back(MoveOf(staged[index], installed[index]));
    }
    return moves;
}

/// A record that no longer fits the files is of no more use, so it goes.
Moves Plan(const std::vector<std::string>& manifests) {
    Moves moves;
    try {
        for (const std::string& path : manifests)
            std::ranges::move(MovesFor(files::NameOf(path), files::Read(path)), std::back_inserter(moves));
    } catch (const std::exception&) {
        DiscardRecord();
        throw;
    }
    // Moving the manifests out of the record also ends it, in the same transaction.
    for (const std::string& path : manifests)
        moves.push_back(MoveOf(path, GamePath::GetPersistentXml(files::NameOf(path))));
    return moves;
}

}  // namespace

void Settle() { Transaction().Settle(); }

void Record(const Release& release) {
    Settle();
    DiscardRecord();
    files::CreateFolders(DraftFolder());
    for (const auto& [module, text] : release) files::Replace(files::JoinUnder(DraftFolder(), module), text);
    files::Move(DraftFolder(), RecordFolder());
    files::FlushFolder(WorkFolder());
}

void InstallRecorded() {
    Settle();
    const std::vector<std::string> manifests = RecordedManifests();
    if (manifests.empty()) return;
    Transaction().Run(Plan(manifests));
    // The release is in: what cannot be tidied away now must not pass for a failed install.
    for (const std::string& path : manifests)
        runtime::Guarded([&] { GamePath::DeleteCoachFiles(files::NameOf(path), false); });
}

void InstallLeftOver() {
    Settle();
    std::ranges::any_of(RecordedManifests(), IsSuperseded) ? DiscardRecord() : InstallRecorded();
}

}  // namespace installer
