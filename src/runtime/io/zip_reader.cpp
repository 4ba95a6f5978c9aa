#include "runtime/io/zip_reader.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <fmt/core.h>
#include <zip.h>

#include "runtime/base/scoped.h"

namespace runtime {
namespace {

/// `makeSource` gives a libzip source, or null after filling in the error.
template <class MakeSource>
zip* OpenArchive(const std::string& name, MakeSource makeSource) {
    zip_error_t error;
    zip_error_init(&error);
    const Finally release([&] { zip_error_fini(&error); });
    zip_source_t* source = makeSource(&error);
    if (zip* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr) return archive;
    zip_source_free(source);
    throw std::runtime_error(fmt::format("{}: {}", name, zip_error_strerror(&error)));
}

/// The size that the archive lists for an entry; nothing when it lists none.
std::optional<uint64_t> ListedSize(zip* archive, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return std::nullopt;
    return stat.size;
}

/// Reads and closes an entry, no further than its listed size: an entry that inflates past it is damaged, or made to
/// take the memory of whoever reads it. `opened` is null when it could not be opened.
void Drain(zip* archive, zip_int64_t index, const std::string& name, const std::string& entry,
           const files::Sink& sink) {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        index < 0 ? nullptr : zip_fopen_index(archive, index, 0), zip_fclose);
    if (!file) throw std::runtime_error(fmt::format("{}, entry {}: {}", name, entry, zip_strerror(archive)));
    const std::optional<uint64_t> listed = ListedSize(archive, index);
    uint64_t left = listed.value_or(UINT64_MAX);
    char buffer[64 * 1024];
    // One byte past the listed size is enough to tell.
    while (const zip_int64_t count = zip_fread(file.get(), buffer, std::min<uint64_t>(sizeof buffer, left + 1))) {
        if (count < 0)
            throw std::runtime_error(fmt::format("{}, entry {}: {}", name, entry, zip_file_strerror(file.get())));
        if (static_cast<uint64_t>(count) > left)
            throw std::runtime_error(
                fmt::format("{}, entry {}: longer than the {} bytes it lists", name, entry, *listed));
        left -= count;
        sink({buffer, static_cast<size_t>(count)});
    }
}

}  // namespace

ZipReader::ZipReader(const std::string& path) : name_(path), archive_(nullptr, zip_discard) {
    archive_.reset(
        OpenArchive(name_, [&](zip_error_t* error) { return zip_source_file_create(path.c_str(), 0, -1, error); }));
    ListEntries();
}

ZipReader::ZipReader(std::string name, std::string bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)), archive_(nullptr, zip_discard) {
    // The library would take no bytes for an archive without entries.
    if (bytes_.empty()) throw std::runtime_error(name_ + ": Not a zip archive");
    archive_.reset(OpenArchive(
        name_, [&](zip_error_t* error) { return zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, error); }));
    ListEntries();
}

void ZipReader::ListEntries() {
    for (zip_int64_t index = 0, count = zip_get_num_entries(archive_.get(), 0); index < count; ++index) {
        if (const char* name = zip_get_name(archive_.get(), index, 0)) names_.emplace_back(name);
    }
}

bool ZipReader::Contains(const std::string& entry) const {
    const std::lock_guard lock(mutex_);
    return zip_name_locate(archive_.get(), entry.c_str(), 0) >= 0;
}

std::string ZipReader::Read(const std::string& entry) const {
    std::string content;
    ReadInPieces(entry, [&](std::string_view piece) { content += piece; });
    return content;
}

void ZipReader::ReadInPieces(const std::string& entry, const files::Sink& sink) const {
    const std::lock_guard lock(mutex_);
    Drain(archive_.get(), zip_name_locate(archive_.get(), entry.c_str(), 0), name_, entry, sink);
}

void ZipReader::ReadAt(size_t index, const files::Sink& sink) const {
    const std::string& entry = names_.at(index);
    const std::lock_guard lock(mutex_);
    Drain(archive_.get(), static_cast<zip_int64_t>(index), name_, entry, sink);
}

uint64_t ZipReader::DeclaredSizeAt(size_t index) const {
    const std::lock_guard lock(mutex_);
    return ListedSize(archive_.get(), index).value_or(0);
}

uint64_t ZipReader::DeclaredSize(const std::string& entry) const {
    const std::lock_guard lock(mutex_);
    const zip_int64_t index = zip_name_locate(archive_.get(), entry.c_str(), 0);
    return index < 0 ? 0 : ListedSize(archive_.get(), index).value_or(0);
}

}  // namespace runtime
