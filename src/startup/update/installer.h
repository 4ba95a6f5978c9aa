#pragma once

#include <map>
#include <string>

/// Puts a finished download in place: the staged files and the manifests of all its modules, as one transaction.
/// docs/updates.md tells the whole story. Every operation throws when it fails.
namespace installer {

/// From a module to its web manifest.
using Release = std::map<std::string, std::string>;

/// Undoes an install that was cut short. Nothing may read the installed modules unless this has succeeded.
void Settle();

/// Notes on disk that the release's files are all installed or staged, in place of any earlier such note.
void Record(const Release& release);
/// Installs the recorded release, once every file has been found with its digest, and deletes its staging folders.
/// A failure leaves the installed and the staged files as they were.
void InstallRecorded();
/// The same for a release that an earlier run recorded, if there is one and no module has a newer one by now.
void InstallLeftOver();

}  // namespace installer
