/*
 * Exercises the helpers that save, read, digest and wrap files, together with the path splitter.
 * Several of them share one file layout: eight header bytes, then the payload. Failures show up as
 * -1, null, an exception or a message, depending on the helper, and the tests also check that the
 * old file survives them.
 */
#include "storage/files/file_utils.h"

#include "storage/files/path_utils.h"
#include "storage/files/resource_file.h"
#include "support/fixtures.h"
#include "support/full_disk.h"

using FileHelpers = RuntimeTest;

TEST_F(FileHelpers, SaveFileRunsItsActionOnceTheFileIsInPlaceAndReportsFailure) {
    std::string seen;
    // The result is the number of bytes written, and the action can already read the new file at
    // its final path.
    EXPECT_EQ(FileUtils::SaveFile(data / "new/folder/a", "abc", [&] { seen = data.Read("new/folder/a"); }), 3);
    EXPECT_EQ(seen, "abc");
    // The path is an existing folder, so nothing can be written there and the action must not run.
    EXPECT_EQ(FileUtils::SaveFile(data / "new/folder", "x", [&] { seen = "ran"; }), -1);
    EXPECT_EQ(FileUtils::SaveFile("bare", "x"), -1);
    EXPECT_EQ(seen, "abc");
    // A write that does not fit leaves the old file whole.
    EXPECT_EQ(
        (FullDisk(), FileUtils::SaveFile(data / "new/folder/a", "longer than the disk allows", [&] { seen = "ran"; })),
        -1);
    EXPECT_EQ(seen, "abc");
    EXPECT_EQ(data.Read("new/folder/a"), "abc");
    // The three failed saves above are logged as two failures for the path and one for the folder.
    EXPECT_EQ(CountLogged("SaveFile() Path:"), 2);
    EXPECT_EQ(CountLogged("SaveFile() CreateDirectory Error! Dir:"), 1);

    FileUtils::CreateFile(data / "new/folder", "a", "only", true);
    EXPECT_EQ(FileUtils::ReadFile(data / "new/folder", "a"), "only");
}

TEST_F(FileHelpers, AFileThatCannotBeReadIsNullAndIsNotRewritten) {
    // It exists and opens, but every read of it fails. Below the data folder a link would count as no file at all.
    const TempFolder elsewhere;
    const std::string path = elsewhere / "unreadable";
    // Reading this link starts at address 0 of the process, where nothing is mapped, so the read
    // fails although the open succeeds.
    ASSERT_EQ(::symlink("/proc/self/mem", path.c_str()), 0);
    EXPECT_EQ(FileUtils::ReadFile(path), std::nullopt);
    EXPECT_ANY_THROW(FileUtils::FileEncryptLua(path, ""));
    EXPECT_ANY_THROW(FileUtils::FileEncrypt(path, "12345678"));
    EXPECT_EQ(FileUtils::ReadFile(path), std::nullopt);

    // A missing file, unlike an unreadable one, is passed over without an exception.
    FileUtils::FileEncryptLua(data / "missing", "");
    EXPECT_EQ(data.Read("missing"), "");
}

TEST_F(FileHelpers, DigestsSkipTheHeaderExceptForTextFiles) {
    const std::string ofAbc = "900150983CD24FB0D6963F7D28E17F72";
    // The digest of "a.ab" leaves out its first eight bytes, so "12345678abc" counts as "abc". The
    // extension is compared with its case: "b.TXT" is not a text file, loses all eight bytes and
    // gets the digest of empty input.
    const std::tuple<const char*, const char*, std::string> cases[] = {
        {"a.txt", "abc", ofAbc},
        {"a.ab", "12345678abc", ofAbc},
        {"b.TXT", "12345678", "D41D8CD98F00B204E9800998ECF8427E"}};
    for (const auto& [name, content, digest] : cases) {
        EXPECT_EQ(FileUtils::GetFileBytesMD5(data.Write(name, content)), digest);
        EXPECT_EQ(resource_file::DigestOfFile(data / name), digest);
    }
    // Five bytes cannot hold the header, which gives a message in place of a digest; a missing
    // file gives an empty string.
    EXPECT_EQ(FileUtils::GetFileBytesMD5(data.Write("short.ab", "12345")), "文件没找到....");
    EXPECT_EQ(FileUtils::GetFileBytesMD5(data / "missing"), "");
}

TEST_F(FileHelpers, TheHeaderGoesOnAndOffAndTheSharedBufferKeepsItsTail) {
    const std::string path = data.Write("a", "payload");
    FileUtils::FileEncrypt(path, "HEADHEAD");
    EXPECT_EQ(FileUtils::WebFileDecryptReturnByte(data.Read("a")), "payload");
    // Both calls fill the same buffer. The three new bytes overwrite the start of "payload" and
    // leave "load" behind, so byteLength is what tells how much is valid.
    EXPECT_EQ(FileUtils::WebFileDecryptReturnByte("HEADHEADPAY"), "PAYload");
    EXPECT_EQ(FileUtils::byteLength, 3);
    FileUtils::FileDecrypt(path, "");
    // The file is down to the seven bytes of "payload", less than a header, so a second removal
    // throws and leaves it as it is.
    EXPECT_ANY_THROW(FileUtils::FileDecrypt(path, ""));
    EXPECT_EQ(data.Read("a"), "payload");
}

TEST_F(FileHelpers, AStagedTreeIsCopiedWithSubfoldersMappedToTheKindId) {
    data.Write("TempPath/Hall/top.ab", "1");
    data.Write("TempPath/Hall/sub/deep.ab", "2");
    FileUtils::MoveFileToPath(data / "TempPath/Hall", data / "target", nullptr);
    // Files at the top go to the given target, while those in subfolders keep their path from
    // "Hall" on and land below "635".
    EXPECT_EQ(data.Read("target/top.ab") + data.Read("635/Hall/sub/deep.ab"), "12");
    // With true only the folder itself is searched; with false the search goes down into
    // subfolders.
    EXPECT_THAT(*FileUtils::SearchMini(data / "TempPath/Hall", "*", true), ElementsAre("top.ab"));
    EXPECT_THAT(*FileUtils::SearchMini(data / "TempPath", "d*.ab", false), ElementsAre("deep.ab"));
}

TEST(PathUtils, SplitsAtTheLastSeparatorThatIsNotTheHeads) {
    const std::pair<const char*, const char*> cases[] = {{"a/b\\c.txt", "|a/b|c|txt"},
                                                         {"c.txt", "||c|txt"},
                                                         {"file:///x", "file:///||file:///x|"},
                                                         {"file:///a/b.c", "file:///|file:///a|b|c"},
                                                         {"a/b/", "|a/b||"}};
    for (const auto& [path, parts] : cases) {
        std::string parent, child, ext;
        const std::string head = PathUtils::SplitPath(path, parent, child, ext);
        EXPECT_EQ(head + "|" + parent + "|" + child + "|" + ext, parts);
    }
}
