/*
 * Runs the built program on the sample with a scripted list of steps, then judges the run by its
 * exit status, its output, its log, the files in its data folder and the pixels of its
 * screenshots. Tests that need a changed sample copy its module sources, edit them and pack them
 * before the run, since the program is given the packed result. Consent is kept in the data
 * folder, so a test either grants it beforehand, clicks through the panel, or clears the folder to
 * start afresh. Pixel rows are counted from the bottom of a screenshot, which is why heights
 * measured from the top are subtracted from the picture's height.
 */
#include <filesystem>

#include "runtime/io/files.h"
#include "support/fixtures.h"
#include "support/played_sample.h"
#include "support/stand_in_server.h"

namespace {

/// Plays copies of the sample, with its modules changed.
class Sample : public PlayedSample {
protected:
    /// The sample's module sources, as "modules" in the working folder, to change before packing.
    std::string CopyOfModules() const {
        // The copy lands in the test's own working folder, so a test can delete or rewrite modules
        // without touching the sources that other tests read.
        runtime::files::CopyTree(SOURCES "/sample/modules", folder / "modules");
        return folder / "modules";
    }

    /// Packs them into a copy of the sample's package, or with "--release" as a release. Gives its folder.
    std::string Pack(const std::string& modules, const std::string& name, std::vector<std::string> options = {}) const {
        // Both kinds of pack take the settings of the built sample, whatever modules they are
        // given.
        const std::string target = folder / name, settings = Built("sample/package/settings.json");
        // Without options the target starts as a full copy of the built package, and the packer
        // then writes the changed modules into it. A release is packed into a folder of its own,
        // with no such base.
        if (options.empty()) runtime::files::CopyTree(Built("sample/package"), target);
        // The choice between "--package" and "--release" looks at the caller's options, because
        // the arguments are worked out before insert changes the vector. The caller's options end
        // up after the target.
        options.insert(options.begin(), {Built("qxpack"), "--modules", modules, "--settings", settings,
                                         options.empty() ? "--package" : "--release", target});
        // EXPECT is used since the ASSERT macros return without a value and so do not compile in a
        // function that returns a string. A failed pack therefore marks the test as failed but
        // still hands back the folder.
        const auto packed = RunProgram(options);
        EXPECT_EQ(packed.status, 0) << packed.err;
        return target;
    }

    /// The fenced Lua example of a page of the docs whose first line is that one.
    static std::string ExampleOf(const std::string& page, const std::string& firstLine) {
        // The fence and the first line are searched for as one string, so an example that merely
        // mentions the line further down is not taken. A missing example throws, which fails the
        // test with the page's name.
        const std::string text = runtime::files::Read(SOURCES "/" + page);
        const size_t start = text.find("```lua\n" + firstLine);
        if (start == std::string::npos) throw std::runtime_error(page + " has no example that begins " + firstLine);
        // The opening fence with its line break is 7 characters long, so the body begins at the
        // first line itself, which stays part of the script.
        const size_t body = start + 7;
        return text.substr(body, text.find("```", body) - body);
    }
};

}  // namespace

// The same steps run on the package as a folder and as a zip of it, and must give the same
// results.
TEST_F(Sample, RunsItsScriptsOverridesAMethodAndSwitchesModuleFromAFolderOrAZip) {
    // Zipping "." from inside the package puts its files at the root of the archive, without the
    // path of the build folder in front of them.
    RunProgram({"env", "-C", Built("sample/package"), "zip", "-qr", folder / "package.zip", "."});
    for (const std::string& package : {Built("sample/package"), folder / "package.zip"}) {
        // The first round leaves its consent behind. Without this the second would not be asked,
        // and its click on ButtonSure would have nothing to hit.
        std::filesystem::remove_all(data.path());
        const auto run = Play(R"(click ButtonSure
                                 click Tovrel/Play
                                 click Field/Coin
                                 click Field/Coin
                                 click Field/Coin
                                 click Tabs/About
                                 click About/Quit
                                 wait Nothing)",
                              {"--package", package});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr("hall: started\n"));
        // Three clicks on the coin make the score of 3, so this line shows both that the clicks
        // counted and that the result was handed back to the hall.
        EXPECT_THAT(run.out, HasSubstr("hall: back with a score of 3\n"));
        EXPECT_THAT(run.err, HasSubstr("[Tovrel] game: started"));
    }
}

TEST_F(Sample, ItsHallComesBackWithAMessageWhenAGameCannotStart) {
    // The main module's game script is missing, so the switch fails after the hall has been left.
    const std::string modules = CopyOfModules();
    // The script has to go before packing, as the program runs on the packed copy and not on this
    // folder.
    std::filesystem::remove(modules + "/Tovrel/ScriptLua/Game.lua");
    const std::string package = Pack(modules, "package");

    Consent();
    // The steps go on to another page after the failed switch, to show that the hall which came
    // back still takes clicks and draws.
    const auto run = PlayDrawn("click Tovrel/Play\nwait Hall\nclick Tabs/About\nwait Page/About\nshot back.png",
                               {"--package", package});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("hall: Tovrel could not start\n"));
    const runtime::Color32 accent{0xF2, 0xB5, 0x44, 0xFF};
    // The logo is looked for 56 pixels from the left and 56 from the top: row 750 - 56 = 694 when
    // counted from the bottom.
    EXPECT_EQ(Shot("back.png")->GetPixel(56, 750 - 56), accent) << "the logo";
    // The reason is told once, and no hook of the failed module fails frame after frame.
    EXPECT_THAT(run.err, HasSubstr("module 'Tovrel.Game' not found"));
    EXPECT_THAT(run.err, Not(HasSubstr("attempt to index")));
}

// Takes two scripts out of the documentation, puts them into the sample and plays them against a
// local server, so that a page which no longer matches the program fails here.
TEST_F(Sample, TheExamplesOfTheScriptApiPageRunAsWritten) {
    const std::string modules = CopyOfModules();
    for (const std::string name : {"Seed", "Refresh"}) {
        // The path does two jobs: it is where the script is written, and behind "-- " it is the
        // first line by which the example is found in the page.
        const std::string script = "Tovrel/ScriptLua/" + name + ".lua";
        folder.Write("modules/" + script, ExampleOf("docs/script-api.md", "-- " + script));
    }
    // The hall's Play starts the first, and a further button the second.
    const std::string games = "modules/Hall/ScriptLua/Pages/Games.lua";
    std::string page = folder.Read(games);
    const std::string play = R"(hall.Play("Tovrel", "Tovrel.Game") end))";
    // If the hall's page no longer holds this exact text, find gives npos and replace throws
    // std::out_of_range, so the test cannot go on with an unchanged page.
    page.replace(page.find(play), play.size(),
                 R"(hall.Play("Tovrel", "Tovrel.Seed") end)
  Ui.Place(Ui.Button(card, "Refresh", "Refresh", function() hall.Play("Tovrel", "Tovrel.Refresh") end),
    "top", 0, 0, 100, 40))");
    folder.Write(games, page);
    // A module of the game's own, which a release changes.
    folder.Write("modules/Cards/files/art.txt", "first art\n");
    // The order matters: the package is packed while the text is "first art", and the release
    // after the rewrite. Packed the other way round, or both after it, there would be no
    // difference to download.
    const std::string package = Pack(modules, "package");
    folder.Write("modules/Cards/files/art.txt", "second art\n");
    const std::string release = Pack(modules, "release", {"--rescode", "2"});

    // The server offers the release for the Refresh script and gives the reply that the Seed
    // script prints.
    const StandInServer server{"--release", release, "--reply", R"(dailyseed={"seed":"20250101"})"};
    Consent();
    const auto run =
        Play("click Tovrel/Play\nwait Hall\nclick Tovrel/Refresh\nwait Hall\nclick Tovrel/Refresh\nwait Hall",
             {"--package", package, "--settings", server.overlay()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("seed: 20250101\n"));
    // Refresh is clicked twice on purpose. The first run downloads Cards and reads the new text;
    // the second finds nothing newer and must still read the downloaded text, not the one in the
    // package.
    EXPECT_THAT(run.out, HasSubstr("Cards: 100%\nupdated; art: second art\n"));
    EXPECT_THAT(run.out, HasSubstr("up to date; art: second art\n"));
}

// Three runs share one data folder, and their order is the test: a refusal leaves nothing in it,
// so the second run asks again; the acceptance is kept, so the third reaches the hall without a
// click.
TEST_F(Sample, AsksForConsentUntilItIsGivenAndThenDrawsTheHall) {
    const auto refused = Play("click ButtonRefuse\nwait Nothing");
    EXPECT_EQ(refused.status, 0) << refused.err;
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));

    const auto accepted = PlayDrawn("click ButtonSure\nwait Hall\nshot hall.png");
    ASSERT_EQ(accepted.status, 0) << accepted.err;
    const runtime::Color32 accent{0xF2, 0xB5, 0x44, 0xFF}, panel{0x22, 0x30, 0x4F, 0xFF};
    EXPECT_EQ(Shot("hall.png")->GetPixel(56, 750 - 56), accent) << "the logo";
    // This point lies 44 pixels from the right edge and at half height, so it also shows that the
    // page reaches across the screen.
    EXPECT_EQ(Shot("hall.png")->GetPixel(1290, 375), panel) << "the page";

    const auto again = Play("wait Hall");
    EXPECT_EQ(again.status, 0) << again.err;
}

// Play draws nothing, unlike PlayDrawn, so the shot cannot be taken. The log names the step by its
// line, here the second.
TEST_F(Sample, AShotWithoutDrawingIsAFailedStep) {
    Consent();
    const auto run = Play("wait Hall\nshot none.png");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("steps:2: shot none.png"));
}

TEST_F(Sample, ItsFirstStartUnpacksAndInstallsTheRelease) {
    const StandInServer server{"--release", Built("sample/release")};
    const auto run =
        Play("click ButtonSure\nwait PanelTip\nclick Tabs/Update\nwait Facts/Patch", {"--settings", server.overlay()});
    EXPECT_EQ(run.status, 0) << run.err;
    // The notice is read from the data folder, where the installed release goes, so its text shows
    // that the files were really written there.
    EXPECT_THAT(data.Read("635/Hall/notice.txt"), HasSubstr("came with the update"));
    EXPECT_THAT(run.err, HasSubstr("the code patch was applied"));
}

TEST_F(Sample, TheWidgetPagesAnswerClicks) {
    Consent();
    const auto run = Play(R"(click Tabs/Lists
                             wait Ranking/Content/item8
                             click Bag/Content/item2
                             click Tabs/Events
                             click Banner/Next
                             click Tabs/Help
                             click Guide/PanelContent/NodeDialog/NextBtn
                             click Help/bottomLeft
                             click Tabs/About
                             wait Page/About)");
    ASSERT_EQ(run.status, 0) << run.err;
    // A status of 0 tells that the steps were carried out, but a script's mistake is merely
    // logged, so the log is searched as well.
    for (const char* sign : {"is missing", "traceback"}) EXPECT_THAT(run.err, testing::Not(HasSubstr(sign)));
}

TEST_F(Sample, TheListsPageFillsItsWindowsAtAnyScreenSize) {
    Consent();
    const runtime::Color32 row{0x16, 0x20, 0x3A, 0xFF}, cell{0x34, 0x47, 0x6F, 0xFF};
    // Every screen here is 1334 canvas units wide. The windows end some 60 units above the screen's bottom, and a strip
    // of 100 units always meets a row of the ranking (64 high, 8 apart) and a cell of the bag (108, 8 apart).
    const struct {
        const char* what;
        runtime::Color32 looked;
        int x;
    } windows[] = {{"the ranking", row, 500}, {"the bag", cell, 850}};
    for (const char* screen : {"1080x2400", "1334x750", "800x600"}) {
        const auto run =
            PlayDrawn("click Tabs/Lists\nwait Ranking/Content/item1\nshot lists.png", {"--screen", screen});
        ASSERT_EQ(run.status, 0) << screen << "\n" << run.err;
        const auto shot = Shot("lists.png");
        // Turns canvas units into pixels. At 1080 pixels wide the scale is about 0.81, so the
        // ranking's strip starts some 405 pixels from the left and 57 from the bottom.
        const float scale = shot->width() / 1334.0f;
        for (const auto& [what, looked, x] : windows) {
            const auto strip = shot->GetPixels(x * scale, 70 * scale, 40 * scale, 100 * scale);
            // One pixel of the exact colour is enough, as the strip may also take in gaps, text or
            // pictures. A list filled for a shorter window would leave its foot without any.
            EXPECT_TRUE(std::ranges::find(strip, looked) != strip.end()) << screen << ": the foot of " << what;
        }
    }
}

TEST_F(Sample, TheEffectsPagePlaysWithoutErrors) {
    Consent();
    const auto run = PlayDrawn("click Tabs/Effects\nwait Curve/Stage/Coin\nshot effects.png");
    ASSERT_EQ(run.status, 0) << run.err;
    // The picture is not looked at. What counts is that drawing the page logs none of these words.
    for (const char* sign : {"Effects", "traceback", "shader"})
        EXPECT_THAT(run.err, testing::Not(testing::HasSubstr(sign)));
}

TEST_F(Sample, TheAboutPageShowsTheFrameRateInTheCorner) {
    Consent();
    const auto run = PlayDrawn("click Tabs/About\nclick About/FrameMeter\nwait FrameRate/Label\nshot meter.png",
                               {"--screen", "1334x750"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto corner = Shot("meter.png")->GetPixels(0, 750 - 24, 100, 24);
    // The label's light text is told by its blue. The sample's accent and panel colours stay well
    // below 200 there, with 68 and 79.
    EXPECT_TRUE(std::ranges::any_of(corner, [](runtime::Color32 pixel) { return pixel.b > 200; }));
}

TEST_F(Sample, ItsScreensKeepToTheSafeAreaAndBelowANotch) {
    Consent();
    const runtime::Color32 accent{0xF2, 0xB5, 0x44, 0xFF}, panel{0x22, 0x30, 0x4F, 0xFF};
    // A landscape phone with its notch on the left: the screen is inset by the 100 pixels that it hides, on both sides.
    const auto notched =
        PlayDrawn("wait Hall\nshot notched.png", {"--screen", "2340x1080", "--safe-area", "100,0,2240,1080"});
    ASSERT_EQ(notched.status, 0) << notched.err;
    const auto shot = Shot("notched.png");
    // This screen is 1080 / 750 = 1.44 pixels to the canvas unit, so the logo's 56 units come to
    // 81 pixels. The inset of 100 units moves it 144 pixels to the right, to 225.
    const int logoHeight = 1080 - 81;
    EXPECT_NE(shot->GetPixel(81, logoHeight), accent) << "under the notch";
    EXPECT_EQ(shot->GetPixel(81 + 144, logoHeight), accent) << "the logo";
    EXPECT_EQ(shot->GetPixel(2100, 540), panel) << "the page";
    // The right side is inset by 144 pixels too, so the page ends near 2340 - 144 = 2196: column
    // 2100 is inside it and 2240 in the margin.
    EXPECT_NE(shot->GetPixel(2240, 540), panel) << "the margin";

    const auto tall = Play("wait Hall", {"--screen", "1080x2400", "--safe-area", "0,0,1080,2310"});
    EXPECT_EQ(tall.status, 0) << tall.err;
    EXPECT_THAT(tall.err, HasSubstr("获取窗口信息 offsetY：48\n"));
}

TEST_F(Sample, ItsStartScreensAndTheFrameMeterKeepToTheSafeArea) {
    const runtime::Color32 accent{0xF2, 0xB5, 0x44, 0xFF};
    const auto isAccent = [accent](runtime::Color32 pixel) { return pixel == accent; };
    const auto isInk = [](runtime::Color32 pixel) { return pixel.r > 200 && pixel.g > 200 && pixel.b > 200; };
    const std::string restricted = "click Select/ButtonNo\nclick Tishi/Card/JuJue\nwait btnTuiChu\nshot s.png";
    const std::string offline = "wait Notice/btnYesOne\nshot s.png";
    const std::string meter = "click Tabs/About\nclick About/FrameMeter\nwait FrameRate/Label\nshot s.png";
    const std::vector<std::string> left{"--screen", "2340x1080", "--safe-area", "100,0,2240,1080"},
        top{"--screen", "1080x2400", "--safe-area", "0,0,1080,2300"};
    // Takes the options by value, so left and top stay as they are for the cases that follow.
    const auto with = [](std::vector<std::string> options, std::vector<std::string> more) {
        options.insert(options.end(), more.begin(), more.end());
        return options;
    };
    using Area = std::array<int, 4>;  // x, y from the top-left corner, width, height
    // Each case names one area where the thing would be without a safe area and one where it
    // belongs. On the portrait screen the two lie (100 + 53) * 0.81, or about 124 pixels apart; on
    // the landscape one 100 * 1.44 = 144. The frame meter moves by the plain 100 pixels.
    struct Case {
        const char* what;
        std::string steps;
        std::vector<std::string> options;
        bool consented;
        std::function<bool(runtime::Color32)> looks;
        Area hidden, safe;
    };
    // Canvas units are 1.44 pixels wide on the landscape screen, and 0.81 on the portrait one, whose notch also lowers
    // a screen's content by 53 units.
    const Case cases[] = {
        {"the restricted mode's logo",
         restricted,
         with(left, {"--platform", "android"}),
         true,
         isAccent,
         {75, 75, 10, 10},
         {220, 75, 10, 10}},
        {"the restricted mode's logo",
         restricted,
         with(top, {"--platform", "android"}),
         true,
         isAccent,
         {40, 40, 10, 10},
         {40, 165, 10, 10}},
        {"the offline notice's 确定",
         offline,
         with(top, {"--platform", "android", "--network", "none"}),
         false,
         isAccent,
         {860, 20, 10, 10},
         {860, 144, 10, 10}},
        {"the frame meter's label", meter, left, true, isInk, {0, 0, 100, 30}, {100, 0, 100, 30}},
    };
    for (const auto& [what, steps, options, consented, looks, hidden, safe] : cases) {
        std::filesystem::remove_all(data.path());
        if (consented) Consent();
        const auto run = PlayDrawn(steps, options);
        // The cases share one file name for the shot, so going on after a failed run could judge
        // the picture of the case before.
        ASSERT_EQ(run.status, 0) << what << "\n" << run.err;
        const auto shot = Shot("s.png");
        const auto shows = [&](const Area& area) {
            // Areas are given from the top and GetPixels counts from the bottom. An area at 20
            // with a height of 10 on a screen 2400 high starts at row 2400 - 20 - 10 = 2370.
            const auto pixels = shot->GetPixels(area[0], shot->height() - area[1] - area[3], area[2], area[3]);
            return std::ranges::any_of(pixels, looks);
        };
        EXPECT_FALSE(shows(hidden)) << what << ": under the notch";
        EXPECT_TRUE(shows(safe)) << what << ": beside it";
    }
}

TEST_F(Sample, ItsMessageBoxAndUpdatePanelStayOverTheConsentSceneAndTakeTheClicks) {
    // An update that every install must take. The consent scene loads some 4 s after the start, over the hall.
    std::filesystem::copy(Built("sample/release"), folder / "release", std::filesystem::copy_options::recursive);
    std::string manifest = folder.Read("release/Hall/android.xml");
    // The leading space keeps the search from matching an attribute whose name merely ends in
    // "rescode", such as the one inserted here.
    const std::string rescode = R"( rescode="2")";
    manifest.insert(manifest.find(rescode) + rescode.size(), R"( minupdaterescode="2")");
    folder.Write("release/Hall/android.xml", manifest);
    const StandInServer server{"--release", folder / "release"};
    const runtime::Color32 accent{0xF2, 0xB5, 0x44, 0xFF};
    const struct {
        const char* network;
        std::string button;
        /// After the click on the button, which shows that it got there.
        std::string answered;
    } cases[] = {
        // The box comes back for as long as there is no network.
        {"none", "PanelTips/btnYesOne", "click PanelTips/btnYesOne"},
        {"carrier", "PanleUpdate/btnOk", "wait PanelTip"},
    };
    for (const auto& [network, button, answered] : cases) {
        std::filesystem::remove_all(data.path());
        Consent();
        // The wait for PanelPrivacy comes after the button is there and before the shot and the
        // click, so both happen with the consent scene already loaded.
        const auto run = PlayDrawn(
            "wait " + button + "\nwait PanelPrivacy\nshot s.png\nclick " + button + "\n" + answered,
            {"--platform", "android", "--network", network, "--screen", "1334x750", "--settings", server.overlay()});
        EXPECT_EQ(run.status, 0) << button << "\n" << run.err;
        EXPECT_EQ(Shot("s.png")->GetPixel(667, 750 - 490), accent) << button << ": drawn over the consent scene";
        // A click that fell through to the consent scene could open one of its documents, whose
        // name would then be in the log.
        EXPECT_THAT(run.err, testing::Not(HasSubstr("compliancIndexv2"))) << button << ": a document was opened";
    }
}
