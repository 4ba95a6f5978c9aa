/*
 * Runs the generator on two manifests and compares the C++ constructors it writes, then feeds it
 * awkward and broken input. The generate lambda reads the same two paths each time, so a later
 * step changes the input by overwriting hall.xml.
 */
#include "support/fixtures.h"
#include "support/process.h"
#include "support/releases.h"

TEST(Qxsnap, WritesHeadersAsTheyStandAndRowsInOrder) {
    const TempFolder folder;
    // These attributes stand in both manifests, ahead of the ones that differ. Their order here is
    // not the order of the output, where timestamp comes first and version second.
    const std::string shared =
        "version='8.2.0' code='2430' platform='android_164_562_1.0' gameid='635' autodownloadsize='100' ";
    const std::string hall =
        folder.Write("hall.xml", ManifestText(shared + "modulename='Hall' timestamp='1758810426' rescode='32'", R"(
        <Item id="4" size="5154" filemd5="3DB6AD0BB998CE2A2B3F783B59B31771" filename="dep.all" filepath="/dep.all"/>
        <Item id="5" size="584139" filemd5="332C5D3FEE68413FDA13539F40B2751F" filename="lua_hall.ab" filepath="/lua_hall.ab"/>
        <Item id="25" size="26325" filemd5="4F203F04D778F599F6BD3C5B35ACA954" filename="proto_client.pb" filepath="/proto_client.pb"/>)"));
    const std::string game = folder.Write(
        "main.xml",
        ManifestText(shared + "modulename='Tovrel' timestamp='1758810519' rescode='1.0' reqhallminversion='0'", R"(
        <Item id="57" size="67210" filemd5="CD2F07182062504DC61CEF1F5D4CA997" filename="dep.all" filepath="/dep.all"/>
        <Item id="80" size="585772" filemd5="50003C76D1301FB8F48B467D55B4D37D" filename="lua_tovrel.ab" filepath="/lua_tovrel.ab"/>)"));
    const auto generate = [&] {
        return RunProgram({Built("qxsnap"), "--hall", hall, "--main", game, "--output", folder / "out.cpp"});
    };

    ASSERT_EQ(generate().status, 0);
    // The class names follow modulename, so main.xml gives XML_Tovrel. Items keep their order in
    // the manifest, with id and size as plain numbers and the rest as strings. An attribute found
    // in one manifest alone, such as reqhallminversion, is assigned in that class alone.
    EXPECT_THAT(folder.Read("out.cpp"), HasSubstr(R"(XML_Hall::XML_Hall() {
    OVERRIDABLE_NEW(XML_Hall);
    timestamp = "1758810426";
    version = "8.2.0";
    rescode = "32";
    code = "2430";
    platform = "android_164_562_1.0";
    gameid = "635";
    modulename = "Hall";
    autodownloadsize = "100";
    items = {
        {4, 5154, "3DB6AD0BB998CE2A2B3F783B59B31771", "dep.all", "/dep.all"},
        {5, 584139, "332C5D3FEE68413FDA13539F40B2751F", "lua_hall.ab", "/lua_hall.ab"},
        {25, 26325, "4F203F04D778F599F6BD3C5B35ACA954", "proto_client.pb", "/proto_client.pb"},
    };
}

XML_Tovrel::XML_Tovrel() {
    OVERRIDABLE_NEW(XML_Tovrel);
    timestamp = "1758810519";
    version = "8.2.0";
    rescode = "1.0";
    code = "2430";
    platform = "android_164_562_1.0";
    gameid = "635";
    modulename = "Tovrel";
    autodownloadsize = "100";
    reqhallminversion = "0";
    items = {
        {57, 67210, "CD2F07182062504DC61CEF1F5D4CA997", "dep.all", "/dep.all"},
        {80, 585772, "50003C76D1301FB8F48B467D55B4D37D", "lua_tovrel.ab", "/lua_tovrel.ab"},
    };
})"));

    // The value is a, a quote, a semicolon, a line feed and a backslash. The quote, line feed and
    // backslash come out as three-digit octal escapes; an octal escape ends after three digits, so
    // a digit that followed could not be drawn into it.
    folder.Write("hall.xml", ManifestText("version='a&quot;;&#10;\\'"));
    ASSERT_EQ(generate().status, 0);
    EXPECT_THAT(folder.Read("out.cpp"), HasSubstr(R"(version = "a\042;\012\134";)"));
    // The root element is never closed, so parsing has to fail and the program ends with status 2.
    folder.Write("hall.xml", "<Results>");
    EXPECT_EQ(generate().status, 2);
}
