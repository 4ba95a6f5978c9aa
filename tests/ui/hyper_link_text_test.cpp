/*
 * Checks text with clickable links and inline images by drawing it, clicking on it and reading its
 * mesh. Show sets the source and runs a frame so that the layout is ready; LinkAt then sends a
 * real click and returns the name that the listener heard. The screen is 200 by 100 and the font
 * size 20, so a line holds ten full-width characters. Malformed markup and script callbacks that
 * change the text while it is in use are covered too.
 */
#include "ui/text/hyper_link_text.h"

#include <set>

#include <fmt/core.h>

#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "support/process.h"
#include "support/screen_test.h"
#include "support/user.h"

using namespace runtime;

namespace {

class LinkText : public ScreenTest {
protected:
    LinkText() {
        files::CopyTree(Built("sample/package/resources"), package / "resources");
        text = &Place<HyperLinkText>({0, 0, 200, 100});
        // With the pivot and position at zero, the text's lower left corner lies at the screen's
        // origin, and the points below can be read as screen points.
        text->rectTransform().SetPivot({});
        text->rectTransform().SetAnchoredPosition({});
        text->SetFontSize(20);
        text->onHrefClick()->Add([this](const std::string& name) { clicked += name; });
    }

    void Show(const std::string& source) {
        text->SetText(source);
        RunFrames();
    }
    /// The name of the link at a screen point, or "-".
    std::string LinkAt(float x, float y) {
        // The listener appends, so an old name must go first; a click reported twice would show up
        // as a doubled name.
        clicked.clear();
        User(*this).Click({x, y});
        return clicked.empty() ? "-" : clicked;
    }
    std::vector<Image*> Images() const { return text->sceneObject().GetComponentsInChildren<Image>(); }

    Ref<HyperLinkText> text;
    std::string clicked;
};

TEST_F(LinkText, ALinkCountsItsVerticesInTheTextAsShown) {
    Show("a中<a href=x>cd</a>e");
    EXPECT_EQ(text->text(), "a中<a href=x>cd</a>e");
    ASSERT_EQ(text->links().size(), 1u);
    // Each character has four vertices, so 56 means 14 characters come before "cd": two for a and
    // 中, and twelve in place of the link's tag, as many as <color=blue> has. The two letters then
    // take vertices 56 to 63.
    EXPECT_EQ(text->links()[0].startIndex, 56);
    EXPECT_EQ(text->links()[0].endIndex, 63);
    EXPECT_EQ(text->mesh().GetVertex(56).color, blue);
}

TEST_F(LinkText, ChineseLinksAreHitWhereTheyAreDrawnAlsoAcrossAWrap) {
    // Ten characters fill a line. The first link starts at the left edge, and the second shares its last line.
    Show("<a href=a><color=red>国国国国国国国国国国国国</color></a>文文文文文文<a href=b>国国国</a>文");
    std::string map;
    for (int line = 0; line < 3; ++line) {
        // Each click lands in the middle of a 20-wide column. The first link's twelve characters
        // fill line one and two columns of line two; six plain ones follow, and the second link
        // takes the last two columns and one on line three.
        for (int column = 0; column < 10; ++column) map += LinkAt(10 + 20 * column, 88 - 23.5f * line);
        map += ' ';
    }
    EXPECT_EQ(map, "aaaaaaaaaa aa------bb b--------- ");
}

TEST_F(LinkText, EveryDrawnPixelOfALinkHitsItAndNoOtherPixelDoes) {
    // As the consent text writes them: a colour inside each link, and the second link wraps after two characters.
    const auto link = [](const char* name, const char* words) {
        return fmt::format("<a href={}><color=#FF0000FF>{}</color></a>", name, words);
    };
    Show("阅读" + link("one", "《用户协议》") + link("two", "《个人信息保护政策》") + "，Read " +
         link("three", "the summary") + ".");
    const auto shot = Shot();
    // The names hit on each line of glyphs, from the top; a row with no glyph ends a line.
    std::vector<std::set<std::string>> lines{{}};
    int linkPixels = 0, textPixels = 0;
    for (int y = 99; y >= 0; --y) {
        bool isBlankRow = true;
        for (int x = 0; x < 200; ++x) {
            const Color32 pixel = shot->GetPixel(x, y);
            // Links are drawn red and plain text white. Pixels of neither kind, such as the
            // background and soft glyph edges, are skipped and do not stop a row from counting as
            // blank.
            const bool isLink = pixel.r > 200 && pixel.g < 60 && pixel.b < 60;
            if (!isLink && !(pixel.r > 200 && pixel.g > 200 && pixel.b > 200)) continue;
            isBlankRow = false;
            // One pixel in four is clicked, but every pixel has already counted towards finding
            // blank rows.
            if (x % 2 || y % 2) continue;
            const std::string name = LinkAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            ++(isLink ? linkPixels : textPixels);
            if (isLink && name == "-") ADD_FAILURE() << "a drawn link pixel misses at " << x << "," << y;
            if (!isLink && name != "-") ADD_FAILURE() << "plain text hits " << name << " at " << x << "," << y;
            if (isLink) lines.back().insert(name);
        }
        // Several blank rows in succession open just one new line, because the last set is then
        // still empty.
        if (isBlankRow && !lines.back().empty()) lines.emplace_back();
    }
    std::erase_if(lines, [](const auto& names) { return names.empty(); });
    // These floors keep the loop from passing when it has found next to nothing to click.
    EXPECT_GT(linkPixels, 100);
    EXPECT_GT(textPixels, 20);
    using Names = std::set<std::string>;
    // The first line holds 2 plain characters, the 6 of the first link and 2 of the second; the
    // second link's other 8 fall on the next line.
    EXPECT_THAT(lines, ElementsAre(Names{"one", "two"}, Names{"two"}, Names{"three"}));
}

TEST_F(LinkText, ImagesCoverTheirPlaceholdersAndAreReused) {
    const std::string quad = "<quad name=Art/Disc size=200% width=1 />";
    Show("中" + quad + quad + "文" + quad);
    ASSERT_EQ(Images().size(), 3u);
    EXPECT_EQ(Images()[2]->rectTransform().BoundsIn(canvas.transform()).size(), (Vector2{40, 40}));
    // At 200% of the font size a quad is 40 wide. The first character ends at 20, so the quads are
    // centred on 40, 80 and, after another character, 140.
    for (const int x : {40, 80, 140}) EXPECT_EQ(PixelAt(x, 78), white32) << x;
    EXPECT_EQ(PixelAt(180, 78), black);

    Show(quad);
    // The two images no longer needed stay as children but are not drawn, as the black pixel at 80
    // shows.
    ASSERT_EQ(Images().size(), 3u);
    EXPECT_EQ(PixelAt(20, 78), white32);
    EXPECT_EQ(PixelAt(80, 78), black);
}

TEST_F(LinkText, ScriptsSupplySpritesAndHearClicks) {
    // Both callbacks reach back into the text: Heard empties it during its own click, and the
    // sprite loader marks it dirty while it is being built. A count of 1 shows that the sprite is
    // not requested again by the rebuild.
    Lua(R"(text, loads = ..., 0
           function Heard(name) heard = name; text.text = "" end
           text.onHrefClick:Add(Heard)
           Shell.HyperLinkText.funLoadSprite = function(name)
             loads = loads + 1
             text:SetVerticesDirty()
             return Runtime.Resources.Load("Art/" .. name, Runtime.Sprite)
           end
           text.text = "<a href=coin><quad name=Disc size=40 width=1 /></a>"
           text.color = "#FF0000")",
        {ToValue(text)});
    RunFrames();
    EXPECT_EQ(LinkAt(20, 78), "coin");
    EXPECT_EQ(Lua("return loads, heard"), "1 coin");
    EXPECT_EQ(Errors(), "");
}

TEST_F(LinkText, BrokenMarkupIsShownAsText) {
    // With 20,000 openings, a parser that searched the rest of the text again from each of them
    // would take time that grows with the square of the length.
    const auto repeated = [](const std::string& piece) { return Join(std::vector(20'000, piece), ""); };
    for (const std::string& source : {std::string("<a href=x y>z</a>"), repeated("<a href=x>"), repeated("<a href="),
                                      repeated("<quad name=") + "<b> size=1 width=1 /"}) {
        Show(source);
        EXPECT_THAT(text->links(), IsEmpty());
        EXPECT_THAT(Images(), IsEmpty());
        // Four vertices for each byte of this ASCII text mean that nothing was removed as a tag.
        EXPECT_EQ(text->mesh().vertexCount(), 4 * static_cast<int>(source.size()));
    }
    // Two bytes that are not valid UTF-8 surround the first tag. The nested pair counts as one
    // link, and the empty link is kept but has no box to hit.
    Show("\xE4<a href=a>\xFF<a href=b>c</a></a><a href=empty></a>");
    ASSERT_EQ(text->links().size(), 2u);
    EXPECT_THAT(text->links()[1].boxes, IsEmpty());
    EXPECT_EQ(Errors(), "");
}

}  // namespace
