/*
 * Packs and unpacks small trees with ZipHelper and compares the outcome with what the zip and
 * unzip programs write and read. The fixture turns progress reports of both directions into one
 * list of texts, in the order they come. Besides the contents, the tests settle entry names, entry
 * order and what is left on disk after a failure.
 */
#include "storage/archives/zip_helper.h"

#include <fmt/core.h>

#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "support/fixtures.h"
#include "support/full_disk.h"
#include "support/process.h"

namespace {

constexpr auto optimal = ZipHelper::CompressionLevel::Optimal;

struct Archives : RuntimeTest {
    Archives() {
        const auto note = [this](ZipHelper&, const ZipProgress& at) {
            events.push_back(
                fmt::format("{}/{} {} {} {}", at.Index, at.Count, at.Path, at.Name.value_or("-"), at.Size));
        };
        zip.compressProgress.Add(note);
        zip.unZipProgress.Add(note);
    }

    // One name a line in the archive's own order, so the comparisons check the order too.
    static std::string Listing(const std::string& archive) { return RunProgram({"unzip", "-Z1", archive}).out; }

    ZipHelper zip;
    std::vector<std::string> events;
};

TEST_F(Archives, NewArchivesSuitOtherPrograms) {
    data.Write("src/a.txt", "A");
    data.Write("src/s/x", "X");
    runtime::files::CreateFolders(data / "src/empty");
    // The slash at the end of the source must not cost the entries their "src/" prefix.
    ASSERT_TRUE(zip.CreatZip(data / "src/", data / "base.zip", optimal, true));
    ASSERT_TRUE(zip.CreatZip(data / "src", data / "bare.zip", ZipHelper::CompressionLevel::NoCompression, false));
    ASSERT_TRUE(zip.CreatZip(data / "src/s/x", data / "one.zip", ZipHelper::CompressionLevel::Fastest, true));
    ASSERT_TRUE(zip.CreatZip(data / "src/empty", data / "none.zip", optimal, false));
    EXPECT_FALSE(zip.CreatZip(data / "missing", data / "no.zip", optimal, true));
    // A folder gets an entry of its own only when it is empty: "src/empty/" is listed, "src/s/" is
    // not.
    EXPECT_EQ(Listing(data / "base.zip"), "src/a.txt\nsrc/empty/\nsrc/s/x\n");
    EXPECT_EQ(Listing(data / "one.zip"), "x\n");
    EXPECT_EQ(RunProgram({"unzip", "-p", data / "bare.zip", "s/x"}).out, "X");
    EXPECT_TRUE(zip.UnZip(data / "none.zip", data / "out"));
}

TEST_F(Archives, UpdateReplacesOnlyEntriesOfTheSameName) {
    // The archive lies inside the folder that is packed into it, and must not end up as an entry
    // of itself. The names "a" and "a.txt.bak" would be lost if "a.txt" were matched by a part of
    // the name.
    const std::string archive =
        data.Write("src/self.zip", qxpack::Zip({{"a", "1"}, {"a.txt", "22"}, {"a.txt.bak", "3"}, {"s/x", "4"}}));
    data.Write("src/a.txt", "new");
    data.Write("src/s/x", "new");
    ASSERT_TRUE(zip.CreatZip(data / "src", archive, optimal, false));
    // Kept entries come first and replaced ones move to the end. The old "s/x" gives way to "s\x",
    // so the two separators count as equal when names are compared.
    EXPECT_EQ(Listing(archive), "a\na.txt.bak\ns\\x\na.txt\n");
    ASSERT_TRUE(zip.CreatZip({{data / "src/s/x", "a"}}, archive, optimal));
    // The sizes are those of the entries replaced: "22" has two bytes and "4" has one, while the
    // new files have three.
    EXPECT_THAT(events, ElementsAre("2/3 s/x x 1", "3/3 a.txt a.txt 2", "2/4 x - 1"));
    EXPECT_EQ(RunProgram({"unzip", "-p", archive}).out, "3newnewnew");
}

TEST_F(Archives, FailedUpdateLeavesTheOldArchive) {
    const std::string old = qxpack::Zip({{"a", "1"}});
    const std::string archive = data.Write("a.zip", old);
    const std::string file = data.Write("a", "2");
    // The first file could be packed, but the missing second one must keep the whole update from
    // the archive.
    EXPECT_FALSE(zip.CreatZip({{file, "a"}, {data / "missing", "b"}}, archive, optimal));
    // The comma keeps the FullDisk alive until the call has returned and drops it at the end of
    // the statement, so the limit no longer holds for the checks below.
    const bool updated = (FullDisk(), zip.CreatZip(file, archive, optimal, false));
    EXPECT_FALSE(updated);
    EXPECT_EQ(data.Read("a.zip"), old);
}

TEST_F(Archives, ExtractsWhatAnotherProgramPacked) {
    std::string large;
    for (int number = 0; large.size() < 300'000; ++number) large += std::to_string(number);
    data.Write("d/x.txt", large);
    RunProgram({"env", "-C", data.path(), "zip", "-r", "a.zip", "d"});
    ASSERT_TRUE(zip.UnZip(data / "a.zip", data / "out"));
    // Compared as a bool, so that a failure does not print 300,000 characters twice.
    EXPECT_TRUE(data.Read("out/d/x.txt") == large);
    // The folder entry "d/" is counted as the first of two but raises no event.
    EXPECT_THAT(events, ElementsAre(fmt::format("2/2 d/x.txt x.txt {}", large.size())));
    // Unpacks over the files already there, with no listener added.
    EXPECT_TRUE(ZipHelper().UnZip(data / "a.zip", data / "out"));
    EXPECT_TRUE(zip.DeleteFolder(data / "out"));
    EXPECT_FALSE(data.Has("out"));
}

TEST_F(Archives, BadArchivesFailWithoutHarm) {
    const std::string climbing = data.Write("a.zip", qxpack::Zip({{"/x/y", "1"}, {"x\\..\\..\\evil", "2"}}));
    EXPECT_THAT(zip.GetZipFileList(climbing), ElementsAre("x\\y", "x\\..\\..\\evil"));
    // From out/x, two steps up lead to the folder above "out", where "evil" must not appear. The
    // entry before it is still unpacked, and the check of out/x/y below relies on that.
    EXPECT_FALSE(zip.UnZip(climbing, data / "out"));
    EXPECT_FALSE(data.Has("evil"));

    // The content is changed inside the packed bytes, so it no longer fits its checksum. This
    // works only while qxpack::Zip stores such content uncompressed.
    const std::string damaged = runtime::ReplaceAll(qxpack::Zip({{"x/y", "qzj"}}), "qzj", "bad");
    EXPECT_FALSE(zip.UnZip(data.Write("b.zip", damaged), data / "out"));
    // Still the "1" of the first archive: a damaged entry must not replace an existing file.
    EXPECT_EQ(data.Read("out/x/y"), "1");

    EXPECT_THAT(zip.GetZipFileList(data.Write("c.zip", "no archive")), IsEmpty());
    // The target folder is made even though the archive does not exist.
    EXPECT_FALSE(zip.UnZip(data / "missing.zip", data / "made"));
    EXPECT_TRUE(data.Has("made"));
}

}  // namespace
