/*
 * Feeds small "dep.all" indexes to the reader and checks which records it keeps, under which
 * names, and how it ends on bad input. Read takes the whole text and Read_Web takes its lines with
 * their count, and both must give the same index. A record is a debug name, full name, short name,
 * hash, type and dependency count, then the dependencies and a closing line.
 */
#include "modules/bundles/asset_bundle_data.h"

#include "runtime/base/strings.h"
#include "support/fixtures.h"

namespace {

/// A "dep.all" whose lines are divided by "|".
std::string File(const std::string& records) { return runtime::ReplaceAll("ABDT|" + records, "|", "\r\n"); }

std::vector<std::string> Keys(const AssetBundleDataReader& reader) {
    std::vector<std::string> keys;
    for (const auto& [key, record] : reader.infoMap->entries) keys.push_back(key);
    return keys;
}

}  // namespace

TEST(AssetBundleDataReader, BothReadersIndexByLowerCaseFullNameAndFirstShortName) {
    // "new" shares the key art.ab with "old" and replaces it, but its short name panel.ab stays
    // with the first record that had it, H1.
    const std::string file = File(
        "panel|ui/panel.ab|panel.ab|H1|2|2|art.ab|gone.ab|--|"
        "old|art.ab|a.ab|H2|4|0|--|"
        "new|Art.ab|panel.ab|H3|1|1|ui/panel.ab|--|");
    AssetBundleDataReader whole, byLines;
    whole.Read(file);
    const std::vector<std::string> lines = runtime::Split(file, "\r\n");
    byLines.Read_Web(lines, static_cast<int>(lines.size()));

    for (AssetBundleDataReader* reader : {&whole, &byLines}) {
        EXPECT_THAT(Keys(*reader), ElementsAre("art.ab", "ui/panel.ab"));
        // The lookup does not lower the case of the name it is given, so callers must.
        EXPECT_EQ(reader->GetAssetBundleInfo("Art.ab"), nullptr);
        EXPECT_EQ(reader->GetAssetBundleInfo("art.ab")->debugName, "new");
        const auto panel = reader->GetAssetBundleInfoByShortName("panel");
        EXPECT_EQ(panel->hash, "H1");
        EXPECT_EQ(panel->compositeType, AssetBundleExportType::Root);
        EXPECT_THAT(panel->dependencies, ElementsAre("art.ab", "gone.ab"));

        // Analyze fills in the records already handed out. A dependency without a record keeps its
        // place as null, so the list still matches the names.
        reader->Analyze();
        EXPECT_THAT(*panel->dependList, ElementsAre(reader->GetAssetBundleInfo("art.ab").get(), nullptr));
    }
}

TEST(AssetBundleDataReader, AMalformedRecordEndsTheReadAndKeepsThoseBeforeIt) {
    // The third case claims more dependencies than there are lines left, which must be noticed
    // from the count.
    const std::pair<const char*, const char*> cases[] = {{"b|b.ab|b.ab|H|root|0|--|", "not a number"},
                                                         {"b|b.ab|b.ab|H|2|-1|--|", "-1 dependencies"},
                                                         {"b|b.ab|b.ab|H|2|2000000000|a.ab|--|", "does not hold"},
                                                         {"b|b.ab|", "cut short"}};
    for (const auto& [record, error] : cases) {
        AssetBundleDataReader reader;
        const std::string file = File(std::string("a|a.ab|a.ab|H|4|0|--|") + record);
        EXPECT_THAT(ErrorOf([&] { reader.Read(file); }), HasSubstr(error));
        EXPECT_THAT(Keys(reader), ElementsAre("a.ab"));
    }
}

TEST(AssetBundleDataReader, LeavesOutWhatIsNoRecordOfTheModule) {
    const std::string record = "a|a.ab|a.ab|H|4|0|--|";
    // In turn: a header alone, an empty line where the first record should start, a wrong header,
    // and full names that climb out of the module's folder with either kind of slash. None raises
    // an error.
    for (const std::string& file : {File(""), File("|" + record), "ABDX" + File(record).substr(4),
                                    File("a|../a.ab|a.ab|H|4|0|--|b|x\\..\\..\\b.ab|b.ab|H|4|0|--|")}) {
        AssetBundleDataReader reader;
        reader.Read(file);
        EXPECT_THAT(Keys(reader), IsEmpty()) << file;
        EXPECT_FALSE(reader.GetFullName("a.ab"));
    }
}

using PatchedDataReader = RuntimeTest;

TEST_F(PatchedDataReader, AnyLineCountThatAPatchGivesEndsTheRead) {
    const std::string file = File("a|a.ab|a.ab|H|4|0|--|b|b.ab|b.ab|H|4|0|--|");
    const std::vector<std::string> lines = runtime::Split(file, "\r\n");
    // The patched method returns how many lines it used. 0 must not make the reader loop for ever,
    // and 1e9 must not carry it past the end.
    for (const char* count : {"0", "1e9"}) {
        Lua(std::string(R"(Shell.Override("AssetBundleDataReader", "ReadRecord", function() return )") + count +
            " end)");
        AssetBundleDataReader whole, byLines;
        whole.Read(file);
        byLines.Read_Web(lines, static_cast<int>(lines.size()));
        EXPECT_THAT(Keys(whole), IsEmpty()) << count;
        EXPECT_THAT(Keys(byLines), IsEmpty()) << count;
    }
}
