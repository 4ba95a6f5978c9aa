/*
 * Checks that file operations report failure in their result instead of throwing, and that a
 * failed operation leaves earlier content alone. The tests work in the fixture's data folder and
 * provoke failures with bad ranges, a full disk, clashing names and foreign ownership. The last
 * test covers helpers that treat a path as plain text.
 */
#include "storage/files/file_manager.h"

#include <filesystem>

#include <unistd.h>

#include "support/fixtures.h"
#include "support/full_disk.h"

namespace {

using FileStatus = RuntimeTest;

TEST_F(FileStatus, ReadsAndWritesReportInsteadOfThrowing) {
    ASSERT_TRUE(FileManager::WriteAllText(data / "t", "é", encodings::Encoding::Utf16)->state);
    // The text is stored as a little-endian mark, FF FE, then E9 00. The explicit length of 4
    // keeps the closing zero byte in the expected string.
    EXPECT_EQ(data.Read("t"), std::string("\xFF\xFE\xE9\0", 4));
    EXPECT_EQ(FileManager::ReadAllText(data.path() + "\\t")->data, "é");
    EXPECT_FALSE(FileManager::ReadAllBytes(data.path() + "\\t")->state);
    EXPECT_EQ(FileManager::ReadAllText(data / "missing")->data, "");

    // The span takes in the literal's closing zero, so there are five bytes. Start 1 with length 2
    // gives "bc"; start 4 with length 2 would need a sixth byte and is refused.
    const FileManager::Bytes bytes = std::as_bytes(std::span("abcd"));
    EXPECT_TRUE(FileManager::WriteAllBytes(data / "t", bytes, 1, 2).state);
    EXPECT_FALSE(FileManager::WriteAllBytes(data / "t", bytes, 4, 2).state);
    EXPECT_FALSE(FileManager::WriteAllBytes(data / "t", FileManager::Bytes()).state);
    EXPECT_FALSE(FileManager::WriteAllBytes(data / "t", ""));
    EXPECT_EQ(data.Read("t"), "bc");
}

TEST_F(FileStatus, CopiesLoseNothing) {
    const std::string source = data.Write("from/s/a.Txt", "content");
    EXPECT_TRUE(FileManager::CopyFile(source, source)->state);
    const std::string target = data.Write("to/s", "old");
    // The comma operator keeps the temporary FullDisk alive until the copy is done and ends it
    // with the statement, so the checks below run with a normal disk.
    const bool copied = (FullDisk(), FileManager::CopyFile(source, target)->state);
    EXPECT_FALSE(copied);
    // Here "to/s" is a file where the source has a folder, and on the next line the target lies
    // inside the source. Both are refused.
    EXPECT_FALSE(FileManager::CopyDirectory(data / "from", data / "to")->state);
    EXPECT_FALSE(FileManager::CopyDirectory(data / "from", data / "from/s/again")->state);
    EXPECT_EQ(data.Read("to/s"), "old");

    EXPECT_TRUE(FileManager::CopyDirectory(data / "from", data / "new")->state);
    EXPECT_EQ(data.Read("new/s/a.Txt"), "content");
    EXPECT_THAT(*FileManager::GetSpecifyFilesInFolder(data / "new", "*.T?t"), ElementsAre(data / "new/s/a.Txt"));
    EXPECT_THAT(*FileManager::GetAllDirsInFolder(data / "new"), ElementsAre(data / "new/s"));
}

TEST_F(FileStatus, ClearingTakesReadOnlyContent) {
    using std::filesystem::perms;
    std::filesystem::permissions(data.Write("d/s/a", "1"), perms::owner_read);
    // Without write permission on the folder, an ordinary user cannot remove its entries, so
    // clearing has to deal with the permissions first.
    std::filesystem::permissions(data / "d/s", perms::owner_read | perms::owner_exec);
    EXPECT_TRUE(FileManager::ClearDirectory(data / "d"));
    EXPECT_TRUE(std::filesystem::is_empty(data / "d"));
}

TEST_F(FileStatus, FailureInASubfolderIsReported) {
    data.Write("d/s/a", "1");
    // Opening the two outer folders to everyone leaves "d/s", still owned by the first user, as
    // the only obstacle.
    for (const std::string& folder : {data.path(), data / "d"})
        std::filesystem::permissions(folder, std::filesystem::perms::all);
    constexpr uid_t nobody = 65'534;
    if (::seteuid(nobody) != 0) GTEST_SKIP() << "it takes root to make a folder that belongs to someone else";
    EXPECT_FALSE(FileManager::DeleteDirectory(data / "d")->state);
    EXPECT_FALSE(FileManager::ClearDirectory(data / "d"));
    // Root has to be regained before anything else runs, or later tests would go on as the other
    // user.
    ASSERT_EQ(::seteuid(0), 0);
    EXPECT_THAT(Errors(), HasSubstr("SafeClearDir failed! path = " + data / "d"));
}

TEST_F(FileStatus, PathHelpersWorkOnTheText) {
    EXPECT_EQ(FileManager::GetFileExtension("a.b/c.PNG"), ".png");
    // The dot belongs to a folder, because a backslash counts as a separator too.
    EXPECT_EQ(FileManager::GetFileExtension("a.b\\c"), "");
    EXPECT_EQ(FileManager::RemoveFileExtension("a.b/c"), "a");
    EXPECT_EQ(FileManager::FullPathToAssetPath(package.path() + "\\x"), "Assets/x");
    EXPECT_FALSE(FileManager::FullPathToAssetPath("/elsewhere"));
}

}  // namespace
