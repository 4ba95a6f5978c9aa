/*
 * Collects changes to a zip archive in libzip's memory and writes them out in one go. The
 * constructor opens the archive, the calls after it queue additions and removals, and `Commit`
 * writes them and gives the handle up. A writer destroyed before that discards its changes. A
 * failed call on the open archive goes through `Check`, which takes the message from the archive.
 */
#include "runtime/io/zip_writer.h"

#include <stdexcept>

#include <zip.h>

#include "runtime/io/files.h"

namespace runtime {

ZipWriter::ZipWriter(std::string path)
    : path_(std::move(path)), archive_(zip_open(path_.c_str(), ZIP_CREATE, nullptr), zip_discard) {
    if (!archive_) throw std::runtime_error(path_ + ": cannot be opened as a zip archive");
}

size_t ZipWriter::nextIndex() const { return zip_get_num_entries(archive_.get(), 0); }

ZipWriter::Entry ZipWriter::EntryAt(size_t index) const {
    zip_stat_t stat;
    Check(zip_stat_index(archive_.get(), index, 0, &stat) == 0);
    return {stat.name, stat.size};
}

void ZipWriter::Remove(size_t index) { Check(zip_delete(archive_.get(), index) == 0); }

void ZipWriter::AddFile(const std::string& name, const std::string& file, CompressionLevel level) {
    if (!files::IsFile(file)) throw std::runtime_error(path_ + ": there is no file " + file);
    zip_source_t* source = zip_source_file(archive_.get(), file.c_str(), 0, -1);
    const zip_int64_t index = source ? zip_file_add(archive_.get(), name.c_str(), source, ZIP_FL_ENC_GUESS) : -1;
    // An added source belongs to the archive; a refused one is still ours to free, and freeing
    // null does nothing.
    if (index < 0) zip_source_free(source);
    Check(index >= 0);
    const int method = level == CompressionLevel::NoCompression ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    Check(zip_set_file_compression(archive_.get(), index, method, level == CompressionLevel::Fastest ? 1 : 0) == 0);
}

void ZipWriter::AddFolder(const std::string& name) {
    Check(zip_dir_add(archive_.get(), name.c_str(), ZIP_FL_ENC_GUESS) >= 0);
}

void ZipWriter::Commit() {
    Check(zip_close(archive_.get()) == 0);
    // A successful `zip_close` has freed the archive, so the deleter must not discard it again.
    static_cast<void>(archive_.release());
    // The library writes no archive without entries; an end record alone makes up such a one.
    if (!files::IsFile(path_)) files::Replace(path_, std::string("PK\5\6") + std::string(18, '\0'));
}

void ZipWriter::Check(bool succeeded) const {
    if (!succeeded) throw std::runtime_error(path_ + ": " + zip_strerror(archive_.get()));
}

}  // namespace runtime
