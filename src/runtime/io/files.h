#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The file system. Every failure is a `std::system_error` that names the path.
namespace runtime::files {

/// The bytes that this process may still write on the file system that holds the path; the most there are when it
/// cannot tell.
uint64_t FreeSpace(const std::string& path);
/// Whether the error is that of a write that did not fit: a full disk, a used-up quota, a file past the size limit.
bool IsWantOfSpace(const std::exception& error);

bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
uint64_t SizeOf(const std::string& path);
/// The path without its last component; "" when there is only one.
std::string FolderOf(const std::string& path);
/// The last component.
std::string NameOf(const std::string& path);
/// Absolute, without dot components or a trailing separator.
std::string Absolute(const std::string& path);
/// The full paths of a folder's files and folders, sorted.
std::vector<std::string> List(const std::string& folder);
/// Looks only at the folder's own files, and stops at the first.
bool HoldsFileEndingIn(const std::string& folder, std::string_view suffix);
/// The files at any depth below a folder, relative to it, sorted.
std::vector<std::string> ListTree(const std::string& folder);

/// Receives content piece by piece.
using Sink = std::function<void(std::string_view)>;

std::string Read(const std::string& path);
void ReadInPieces(const std::string& path, const Sink& sink);

/// Joins a name that came from outside under a folder. Either separator divides the name, and leading ones are
/// dropped. Throws `std::invalid_argument` for a name that is empty or would leave the folder.
std::string JoinUnder(const std::string& folder, std::string_view name);
/// Names a file or folder at the top of the data folder that the shell keeps for itself. The name is asked for at each
/// use, since some follow settings that change. Gives true, for a registration at namespace scope.
bool KeepForTheShell(std::function<std::string()> name);
/// `JoinUnder` the data folder, for a name that a script gives: also refuses, with `std::invalid_argument`, one that
/// would reach a file or folder that the shell keeps for itself.
std::string JoinUnderDataFolder(std::string_view name);
/// Whether the name is taken there.
bool IsFreeInDataFolder(std::string_view name);
/// Whether `JoinUnder` takes the name.
bool StaysInside(std::string_view name);
/// Whether the name is that of one file or folder: one that `JoinUnder` takes, with no separator in it.
bool IsPlainName(std::string_view name);
/// Whether a name is one that `Replacement` gives its temporary files, which it deletes once their writer is gone.
bool IsTemporaryName(std::string_view name);

/// The longest name of one file or folder, and the longest path, that the file system which holds the folder takes.
struct Limits {
    size_t name = 0;
    size_t path = 0;
};
Limits LimitsOf(const std::string& folder);

/// What stands in the way of a file that is to go to the name under the folder: a folder at its place, or something
/// other than a folder at the place of the folder or of one on the way. "" when nothing does, and for a name that
/// `JoinUnder` refuses.
std::string InTheWayOf(const std::string& folder, std::string_view name);

/// Replaces a file whole or not at all, even if the process is killed or the power fails: the content goes to a
/// temporary file beside it, which takes its place on `Commit`. Missing folders are created.
class Replacement {
public:
    explicit Replacement(std::string path);
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement();

    void Write(std::string_view bytes);
    /// The file that holds what has been written, until `Commit`.
    const std::string& temporary() const { return temporary_; }
    /// Returns once what has been written is on disk, so that `Commit` has little left to do.
    void Flush();
    /// Returns once the new content is on disk under its name.
    void Commit();

private:
    std::string path_;
    std::string temporary_;
    std::string temporaryName_;
    /// The name in `folder_` that `Commit` replaces.
    std::string name_;
    int folder_ = -1;
    int descriptor_ = -1;
};

/// One whole `Replacement`.
void Replace(const std::string& path, std::string_view content);
/// Creates the file when it is missing. A write that fails is taken back.
void Append(const std::string& path, std::string_view content);
void Copy(const std::string& from, const std::string& to);
/// Copies a folder over another, file by file. Files that only the target has stay.
void CopyTree(const std::string& from, const std::string& to);
/// Renames a file or a folder in one step, over any file that is there. Missing folders are created.
void Move(const std::string& from, const std::string& to);
/// Returns once the names in a folder are on disk, where the file system can tell.
void FlushFolder(const std::string& folder);
void CreateFolders(const std::string& path);
/// Removes a file, or a folder with all it holds. A missing one is no error.
void Remove(const std::string& path);

}  // namespace runtime::files
