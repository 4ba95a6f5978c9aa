#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "support/fixtures.h"
#include "support/played_sample.h"
#include "support/x_server.h"

namespace {

using Area = XServer::Area;

// With no window manager, the shell's request for full screen goes unanswered and the window keeps its size.
class BareXServer : public PlayedSample {
protected:
    void SetUp() override {
        if (XServer::IsInstalled()) return;
        // CI's machine is set up to run it, so there a missing server is a fault of the set-up.
        if (std::getenv("CI")) FAIL() << "CI is set, and this machine has no Xvfb";
        GTEST_SKIP() << "this machine has no Xvfb";
    }

    /// The sample on that server from its first start, which asks for consent unless told it has been given. A click
    /// that misses "Agree" may open a document: the opener that it finds writes the address into "opened".
    Process Start(const XServer& server, bool consented = false, const Options& options = {}) {
        std::filesystem::remove_all(data.path());
        if (consented) Consent();
        std::filesystem::permissions(folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >>opened\n"),
                                     std::filesystem::perms::owner_all);
        folder.Write("opened", "");
        std::vector<std::string> command{"env",
                                         "-C",
                                         folder.path(),
                                         "DISPLAY=" + server.name(),
                                         "SDL_AUDIODRIVER=dummy",
                                         "PATH=" + folder / "bin" + ":" + std::getenv("PATH"),
                                         Built("qxshell"),
                                         "--package",
                                         Built("sample/package"),
                                         "--data",
                                         data.path()};
        command.insert(command.end(), options.begin(), options.end());
        return Process(std::move(command));
    }
};

bool IsNear(runtime::Color32 a, runtime::Color32 b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

/// "Agree", in the picture: the rows that have a long run of its colour, which the links' letters never have.
std::optional<Area> FindAgree(const XServer::Picture& picture) {
    const runtime::Color32 accent{0xF2, 0xB5, 0x44, 0xFF};
    int left = picture.area.width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < picture.area.height; ++y) {
        for (int x = 0, run = 0; x < picture.area.width; ++x) {
            run = IsNear(picture.At(x, y), accent) ? run + 1 : 0;
            if (run < 100) continue;
            left = std::min(left, x - run + 1);
            right = std::max(right, x);
            if (top < 0) top = y;
            bottom = y;
        }
    }
    if (top < 0) return std::nullopt;
    return Area{left, top, right - left + 1, bottom - top + 1};
}

bool IsPainted(const XServer::Picture& picture) {
    const int right = picture.area.width - 1, bottom = picture.area.height - 1;
    const std::pair<int, int> corners[] = {{0, 0}, {right, 0}, {0, bottom}, {right, bottom}};
    return std::ranges::none_of(corners, [&](auto corner) {
        return picture.At(corner.first, corner.second) == runtime::Color32{0, 0, 0, 255};
    });
}

/// The first picture of the window at that size that shows what is looked for: a frame that was under way when it
/// changed is not yet the picture of the new size, and a busy machine may take a while to draw the next. After a
/// minute, whatever there is.
XServer::Picture WaitForPicture(const XServer& server, unsigned long window, int width, int height,
                                const std::function<bool(const XServer::Picture&)>& shows) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (true) {
        auto picture = server.Grab(server.AreaOf(window));
        const bool sized = picture.area.width == width && picture.area.height == height;
        if ((sized && shows(picture)) || std::chrono::steady_clock::now() > deadline) return picture;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

/// Once the window shows the consent panel all over, and the same in two pictures one after the other (a frame that
/// was under way when the window changed is not yet the right size): the last picture, and where "Agree" is in it.
std::pair<XServer::Picture, std::optional<Area>> WaitForPanel(const XServer& server, unsigned long window) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    std::optional<Area> before;
    while (true) {
        auto picture = server.Grab(server.AreaOf(window));
        auto agree = IsPainted(picture) ? FindAgree(picture) : std::nullopt;
        if ((agree && agree == before) || std::chrono::steady_clock::now() > deadline)
            return {std::move(picture), agree};
        before = agree;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST_F(BareXServer, TheConsentPanelFillsTheWindowAsItIsAndAClickOnAgreeReachesIt) {
    // The window as the shell opened it, and after its user has made it another shape.
    const std::optional<std::pair<int, int>> resizes[] = {std::nullopt, std::pair{1000, 800}};
    for (const auto& resize : resizes) {
        const XServer server(1920, 1080);
        Process shell = Start(server);
        const auto window = server.WaitForWindow("qxshell");
        ASSERT_TRUE(window) << shell.err();
        if (resize) server.Resize(*window, resize->first, resize->second);
        const auto [width, height] = resize.value_or(std::pair{1334, 750});

        const auto [picture, agree] = WaitForPanel(server, *window);
        const Area area = picture.area;
        const std::string what = std::to_string(area.width) + "x" + std::to_string(area.height);
        EXPECT_EQ(area.width, width) << what;
        EXPECT_EQ(area.height, height) << what;
        ASSERT_TRUE(agree) << what << ": no \"Agree\" in the window\n" << shell.err();
        EXPECT_GT(agree->x, 0) << what;
        EXPECT_GT(agree->y, 0) << what;
        EXPECT_LT(agree->x + agree->width, area.width) << what << ": the picture is cut at the right";
        EXPECT_LT(agree->y + agree->height, area.height) << what << ": the picture is cut at the bottom";

        server.Click(area.x + agree->x + agree->width / 2, area.y + agree->y + agree->height / 2);
        EXPECT_TRUE(shell.WaitFor("hall: started\n")) << what << "\n" << shell.err();
        EXPECT_EQ(folder.Read("opened"), "") << what;
    }
}

TEST_F(BareXServer, TheSafeAreaKeepsItsInsetsFromTheEdgesWhenTheWindowTakesAnotherSize) {
    // The notch hides the 100 pixels on the left. A screen of the hall is inset by them on both sides, in canvas
    // units, and its logo sits 56 units from the top-left corner of what is left. The hall is built after the first
    // resize, when consent is given, and is there for the second.
    const runtime::Color32 accent{0xF2, 0xB5, 0x44, 0xFF};
    const XServer server(1920, 1080);
    Process shell = Start(server, false, {"--safe-area", "100,0,1234,750"});
    const auto window = server.WaitForWindow("qxshell");
    ASSERT_TRUE(window) << shell.err();
    const std::pair<int, int> sizes[] = {{800, 600}, {1600, 900}};
    for (const auto& [width, height] : sizes) {
        server.Resize(*window, width, height);
        if (width == 800) {
            const auto [panel, agree] = WaitForPanel(server, *window);
            ASSERT_TRUE(agree) << shell.err();
            server.Click(panel.area.x + agree->x + agree->width / 2, panel.area.y + agree->y + agree->height / 2);
            ASSERT_TRUE(shell.WaitFor("hall: started\n")) << shell.err();
        }

        // Wider than 1334 x 750 the canvas follows the height, otherwise the width.
        const float scale = width * 750 >= height * 1334 ? height / 750.0f : width / 1334.0f;
        const auto at = [&](const XServer::Picture& picture, float x, float y) {
            return picture.At(std::lround(x * scale), std::lround(y * scale));
        };
        const auto picture = WaitForPicture(server, *window, width, height, [&](const XServer::Picture& shown) {
            return at(shown, 100 + 56, 56) == accent;
        });
        const std::string what = std::to_string(width) + "x" + std::to_string(height);
        ASSERT_EQ(picture.area.width, width) << what;
        EXPECT_EQ(at(picture, 100 + 56, 56), accent) << what << ": the logo";
        EXPECT_NE(at(picture, 56, 56), accent) << what << ": under the notch";
    }
}

TEST_F(BareXServer, TheListsPageFillsItsWindowsAgainWhenTheWindowIsMadeTall) {
    // The page is built in the window's first size, 1334 x 750, which shows 8 rows of the ranking and 4 lines of the
    // bag; then the window takes the shape of a portrait phone. The shot tells that the page is there.
    const runtime::Color32 row{0x16, 0x20, 0x3A, 0xFF}, cell{0x34, 0x47, 0x6F, 0xFF};
    const XServer server(1400, 2800);
    const std::string steps = folder.Write("steps", "click Tabs/Lists\nwait Ranking/Content/item1\nshot open.png\n");
    Process shell = Start(server, true, {"--play", steps});
    const auto window = server.WaitForWindow("qxshell");
    ASSERT_TRUE(window) << shell.err();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!std::filesystem::exists(folder / "open.png") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(std::filesystem::exists(folder / "open.png")) << shell.err();

    server.Resize(*window, 540, 1200);
    // The canvas is 1334 units wide; the windows end some 60 units above its bottom, and a strip of 100 units always
    // meets a row of the ranking and a cell of the bag.
    const float scale = 540 / 1334.0f;
    const auto shows = [&](const XServer::Picture& picture, int x, runtime::Color32 looked) {
        if (picture.area.width != 540 || picture.area.height != 1200) return false;
        for (int down = std::lround(70 * scale); down < std::lround(170 * scale); ++down) {
            for (int across = std::lround(x * scale); across < std::lround((x + 40) * scale); ++across) {
                if (IsNear(picture.At(across, 1200 - 1 - down), looked)) return true;
            }
        }
        return false;
    };
    // The frames that follow the resize take their time on a busy machine: until both show, or for a minute.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    auto picture = server.Grab(server.AreaOf(*window));
    while (!(shows(picture, 500, row) && shows(picture, 850, cell)) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        picture = server.Grab(server.AreaOf(*window));
    }
    EXPECT_TRUE(shows(picture, 500, row)) << "the foot of the ranking";
    EXPECT_TRUE(shows(picture, 850, cell)) << "the foot of the bag";
}

}  // namespace
