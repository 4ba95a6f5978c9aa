#include "startup/update/installer.h"

#include "runtime/io/files.h"
#include "support/fixtures.h"
#include "support/releases.h"
#include "support/rename_fault.h"

namespace files = runtime::files;

namespace {

/// Release 1 is installed, and release 2 is staged: it changes a file of each module and adds one in a new folder.
class Installer : public RuntimeTest {
protected:
    Installer() { Reset(); }

    void Reset() {
        for (const std::string& entry : files::List(data.path())) files::Remove(entry);
        for (const auto& [path, bytes] : before) data.Write("635/" + path, bytes);
        for (const auto& [path, bytes] : after) {
            if (!path.ends_with(".xml") && (!before.contains(path) || before.at(path) != bytes))
                data.Write("TempPath/" + path, bytes);
        }
    }

    void Install() const {
        installer::Record({{"Hall", after.at("Hall/android.xml")}, {"Tovrel", after.at("Tovrel/android.xml")}});
        installer::InstallRecorded();
    }

    /// "old" or "new" when the installed tree is exactly that release.
    std::string Installed() const {
        qxpack::Files found;
        for (const std::string& path : files::ListTree(data / "635")) found[path] = data.Read("635/" + path);
        return found == before ? "old" : found == after ? "new" : "mixed";
    }

    /// Kills the install at each moment in turn, and then its undoing. Gives how many kills left a mixed tree.
    int KillAtEveryMoment() {
        int undone = 0;
        for (int moment = 1; rename_fault::KillAt(moment, [&] { Install(); }); ++moment, Reset()) {
            SCOPED_TRACE(moment);
            const bool wasRecorded = data.Has("Install/release");
            undone += Installed() == "mixed";
            // The undoing is killed too, a little later each time.
            for (int later = 1; rename_fault::KillAt(later, installer::Settle);) ++later;
            EXPECT_EQ(Installed(), "old");

            installer::InstallLeftOver();
            EXPECT_EQ(Installed(), wasRecorded ? "new" : "old");
            if (HasFailure()) break;
        }
        return undone;
    }

    qxpack::Files before = TestRelease{.files = 1}.Packed();
    const qxpack::Files after =
        TestRelease{.rescode = 2, .files = 1, .more = {{"Hall/files/maps/added.txt", "added"}}}.Packed();
};

TEST_F(Installer, AKillAtAnyMomentLeavesAllModulesOldOrAllNewAndLosesNoDownload) {
    EXPECT_GT(KillAtEveryMoment(), 10);
    EXPECT_EQ(Installed(), "new");
    EXPECT_FALSE(data.Has("TempPath/Hall") || data.Has("TempPath/Tovrel"));
}

TEST_F(Installer, FilesThatTheNewReleaseNoLongerListsMakeWayAndComeBackWhenItIsUndone) {
    // A file where the new release needs a folder, and a folder where it needs a file.
    before["Hall/maps"] = "kept";
    before["Tovrel/same.txt/kept.txt"] = "kept";
    before.erase("Tovrel/same.txt");
    Reset();
    EXPECT_GT(KillAtEveryMoment(), 10);
    EXPECT_EQ(Installed(), "new");
    EXPECT_FALSE(data.Has("Install/replaced"));
}

TEST_F(Installer, AFailingMoveIsUndoneAndTheNextAttemptNeedsNoNewDownload) {
    int failures = 0;
    for (;; ++failures, Reset()) {
        rename_fault::Fail(failures, 1);
        if (ErrorOf([&] { Install(); }).empty()) break;
        ASSERT_EQ(Installed(), "old") << failures;
        Install();
        ASSERT_EQ(Installed(), "new") << failures;
    }
    EXPECT_GT(failures, 10);
}

TEST_F(Installer, AnUndoThatFailsIsReportedUntilItSucceedsEvenFromAnotherPlace) {
    rename_fault::Fail(7, 1000);
    EXPECT_THAT(ErrorOf([&] { Install(); }), HasSubstr("cannot move"));
    EXPECT_THAT(ErrorOf(installer::Settle), HasSubstr("cannot move"));
    EXPECT_EQ(Installed(), "mixed");
    EXPECT_THAT(data.Read("Install/journal"), Not(HasSubstr(data.path())));

    rename_fault::Fail(0, 0);
    installer::Settle();
    EXPECT_EQ(Installed(), "old");
}

TEST_F(Installer, OneDamagedFileStopsEveryModule) {
    for (const char* damaged : {"TempPath/Tovrel/file1.txt", "635/Tovrel/same.txt"}) {
        Reset();
        data.Write(damaged, "damaged");
        EXPECT_THAT(ErrorOf([&] { Install(); }), HasSubstr("missing or damaged"));
        EXPECT_EQ(data.Read("635/Hall/file1.txt"), "release 1");
        EXPECT_EQ(data.Read("TempPath/Hall/file1.txt"), "release 2");
        EXPECT_EQ(ErrorOf(installer::InstallLeftOver), "");
    }
}

TEST_F(Installer, AnEarlierDownloadNeverGoesOverANewerRelease) {
    installer::Record({{"Hall", after.at("Hall/android.xml")}, {"Tovrel", after.at("Tovrel/android.xml")}});
    data.Write("635/Tovrel/android.xml", ManifestText("rescode='3'"));
    installer::InstallLeftOver();
    EXPECT_EQ(data.Read("635/Hall/file1.txt"), "release 1");
    EXPECT_EQ(data.Read("635/Tovrel/file1.txt"), "release 1");
}

TEST_F(Installer, AFileListedTwiceMustHaveOneContent) {
    const std::string item = ItemText("/file1.txt", "release 2");
    installer::Record({{"Hall", ManifestText("", item + ItemText("/./file1.txt", "release 1"))}});
    EXPECT_THAT(ErrorOf(installer::InstallRecorded), HasSubstr("two contents"));

    installer::Record({{"Hall", ManifestText("", item + item)}});
    installer::InstallRecorded();
    EXPECT_EQ(data.Read("635/Hall/file1.txt"), "release 2");
}

}  // namespace
