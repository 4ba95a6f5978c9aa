/*
 * Plays the sample to its monsters page, takes a screenshot there and counts pixels of three exact
 * colours, each of which must fill more than 1000 pixels.
 */
#include <algorithm>

#include "support/fixtures.h"
#include "support/played_sample.h"

TEST_F(PlayedSample, TheMonstersPageDrawsAPanelFromBundlesAndMonstersFromTheAtlas) {
    Consent();
    const auto run = PlayDrawn("click Tabs/Monsters\nwait Monsters/Ready\nshot monsters.png");
    ASSERT_EQ(run.status, 0) << run.err;

    const auto shot = Shot("monsters.png");
    const runtime::Color32 leaves{0x3A, 0x8A, 0x78, 0xFF}, sprout{0x5C, 0xC8, 0xA0, 0xFF}, imp{0xF0, 0x78, 0x60, 0xFF};
    for (const runtime::Color32 color : {leaves, sprout, imp})
        EXPECT_GT(std::ranges::count(shot->pixels(), color), 1000);
}
