#include <chrono>
#include <filesystem>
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

    /// The sample on that server from its first start, which asks for consent. A click that misses "Agree" may
    /// open a document: the opener that it finds writes the address into "opened".
    Process Start(const XServer& server) const {
        std::filesystem::remove_all(data.path());
        std::filesystem::permissions(folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >>opened\n"),
                                     std::filesystem::perms::owner_all);
        folder.Write("opened", "");
        return Process({"env", "-C", folder.path(), "DISPLAY=" + server.name(), "SDL_AUDIODRIVER=dummy",
                        "PATH=" + folder / "bin" + ":" + std::getenv("PATH"), Built("qxshell"), "--package",
                        Built("sample/package"), "--data", data.path()});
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

}  // namespace
