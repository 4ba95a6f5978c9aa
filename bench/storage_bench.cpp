/*
 * Checks that an INI file is rewritten in time that grows with its size, and that a large zip
 * entry is extracted without being held in memory. The second reads the process's peak from
 * Linux's `/proc`, so nothing else should be running in the process meanwhile.
 */
#include <filesystem>
#include <fstream>

#include <fmt/core.h>

#include "measure.h"
#include "storage/archives/zip_helper.h"
#include "storage/settings/ini_parser.h"
#include "support/temp_folder.h"

namespace {

std::string IniText(int keys) {
    std::string text = "[section_1]\n";
    for (int key = 0; key < keys; ++key) text += fmt::format("key_{}=0123456789ABCDEF\n", key);
    return text;
}

/// The most that the process has held since the last call. It counts the C libraries' memory too.
double TakePeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != "VmHWM:") continue;
    double kilobytes = 0;
    status >> kilobytes;
    // This makes the kernel lower the recorded peak to what is held now, so the next call sees
    // only what came after.
    std::ofstream("/proc/self/clear_refs") << 5;
    return kilobytes / 1024;
}

}  // namespace

FIGURES(LargeIni) {
    const auto rewrite = [](const std::string& text, int keys) {
        INIParser parser;
        parser.OpenFromString(text);
        // Of 10,000 writes to 100,000 keys, the first half change existing keys such as key_20,
        // and the rest, from key_100000 on, add new ones.
        for (int key = 0; key < keys; key += 10) parser.WriteValue("section_1", fmt::format("key_{}", 2 * key), "new");
        parser.Close();
    };
    const std::string large = IniText(100'000), small = IniText(10'000);
    Report("reading and rewriting 100,000 keys / 10,000",
           TimeRatio([&] { rewrite(large, 100'000); }, [&] { rewrite(small, 10'000); }), 15);
}

FIGURES(LargeEntry) {
    constexpr uintmax_t size = 256 << 20;
    const TempFolder folder;
    // Extending an empty file yields zeros without having them in memory here.
    std::filesystem::resize_file(folder.Write("large", ""), size);
    ZipHelper zip;
    zip.CreatZip(folder / "large", folder / "a.zip", ZipHelper::CompressionLevel::Fastest, false);

    // The first call discards the peak that zipping left behind; the second gives the level from
    // which unzipping starts.
    TakePeakMegabytes();
    const double before = TakePeakMegabytes();
    if (!zip.UnZip(folder / "a.zip", folder / "out") || std::filesystem::file_size(folder / "out/large") != size)
        throw std::runtime_error("the entry was not extracted");
    Report("megabytes that unzipping a 256 MB entry adds", TakePeakMegabytes() - before, 16);
}
