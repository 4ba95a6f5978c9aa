/*
 * Makes a uniquely named folder in the system's temporary directory, and removes it with all its
 * contents at the end. Names given to the methods are relative to it.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "runtime/io/files.h"

namespace fs = std::filesystem;

TempFolder::TempFolder() : path_(fs::temp_directory_path() / "qxshell-XXXXXX") {
    // mkdtemp replaces the six X in place, so path_ then holds the real name.
    if (!::mkdtemp(path_.data())) throw std::runtime_error("cannot create " + path_);
}

TempFolder::~TempFolder() {
    // With an error code the removal reports failure instead of throwing out of a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& content) const {
    const std::string path = *this / name;
    fs::create_directories(fs::path(path).parent_path());
    // The unnamed stream closes at the end of this statement, so the file is written out before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string TempFolder::Read(const std::string& name) const { return runtime::files::Read(*this / name); }

bool TempFolder::Has(const std::string& name) const { return fs::exists(*this / name); }
