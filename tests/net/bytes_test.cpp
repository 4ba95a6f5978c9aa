#include "net/bytes/byte_array.h"
#include "net/bytes/data_convert.h"
#include "net/protocol/framing.h"
#include "runtime/base/strings.h"
#include "support/fixtures.h"

using runtime::ToHex;

namespace {

class Bytes : public RuntimeTest {
protected:
    Bytes() {
        Lua(R"(Convert, Def = Shell.DataConvert, Shell.GlobalDef
            function Hex(bytes) return (bytes:gsub(".", function(c) return ("%02X"):format(c:byte()) end)) end)");
    }
};

TEST_F(Bytes, RecordsHaveTheirImages) {
    EXPECT_EQ(Lua(R"(local head = Convert.BytesToStruct("\69\1\8\0\2\1", Def.CMD_Head, false)
        return head.CmdInfo.wPacketSize, head.CommandInfo.wMainCmdID, head.CommandInfo.wSubCmdID)"),
              "8 258 0");
    EXPECT_EQ(Lua(R"(local ones = Convert.BytesToStruct(("\255"):rep(99), Def.CMD_SubGameHead, false)
        return Hex(Convert.StructToBytes(ones)))"),
              "FFFFFFFFFFFF0000");
    EXPECT_EQ(Lua(R"(local user = Def.TagUserData()
        user.szNickName, user.dVipEndTime, user.lDiamond = ("n"):rep(40), 1.5, -2
        user.dwPropResidualTime = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}
        local image = Convert.StructToBytes(user)
        local again = Convert.BytesToStruct(image, Def.TagUserData, true)
        return #image, image:find("n+"), #again.szName, #again.szNickName, again.dwPropResidualTime[15],
               string.unpack("<I4", image, 337), string.unpack("<d", image, 377), (string.unpack("<i8", image, 417)))"),
              "424 65 32 32 15 15 1.5 -2");
    EXPECT_EQ(Lua("return Convert.GetStructSize(Def.TagGameKind), Convert.CheckStructSize(Def.tagUserScore, 94, 't')"),
              "88 false");

    EXPECT_THAT(LuaError("local t = Def.TagGameType(); t.szTypeName = 'short'; Convert.StructToBytes(t)"),
                HasSubstr("szTypeName needs 32"));
    EXPECT_THAT(LuaError("Convert.BytesToStruct('', Shell.TCPSocket, false)"), HasSubstr("no record"));
    EXPECT_THAT(LuaError("Convert.StructToBytes(Shell.MD5Help())"), HasSubstr("no record"));
}

TEST_F(Bytes, ConversionsGiveTheStatedResults) {
    const std::pair<const char*, const char*> cases[] = {
        {"Hex(Convert.StringToByte('中a'))", "D6D061"},
        {R"(Convert.ByteToString('\214\208\0x', true), #Convert.ByteToString('\214\208\0x', false))", "中 5"},
        {R"(Convert.UTF8ByteToString('a\255\0b', true))", "a\uFFFD"},
        {"Convert.GetIPforUint(0x0100A8C0)", "192.168.0.1"},
        {"Hex(Convert.GetFixLengByteGroup('a', 3)), Convert.GetMaxLengByteGroup('abc', 2)", "610000 ab"},
        {"Convert.CutOutByteArray('0123456789', 8, 2), Hex(Convert.CutOutByteArray('0123456789', 8, 3))", "89 000000"},
        {"Hex(Convert.CutOutByteArray('ab', -1, 2)), Hex(Convert.CutOutByteArray('ab', 2147483647, 1))", "0000 00"},
        {"#Convert.CutOutByteArray('ab', 1, -1)", "0"},
        {R"(Convert.BytesToInt('abcd\1\2', 4), Convert.BytesToInt('ab', 2147483647))", "513 0"},
        {"(pcall(Convert.BytesToInt, 'ab', -1)), (pcall(Convert.mallocIntptrBySize, -1))", "false false"},
        {"#Convert.CutOutByteArray('ab', 0, 2147483647), (pcall(Convert.GetFixLengByteGroup, '', 1 << 30))", "0 false"},
        {"Convert.GetMD5Code1(' abc ')", "900150983CD24FB0D6963F7D28E17F72"},
        {R"(Convert.GetMD5Code1('\u{3000}\u{A0}abc\t\u{2028}'), Shell.MD5Help.GetMD5Code1('\u{3000}'))",
         "900150983CD24FB0D6963F7D28E17F72 D41D8CD98F00B204E9800998ECF8427E"},
        {"Convert.GetMD5Code2(' ')", "7215ee9c7d9dc229d2921a40e899ec5f"},
    };
    for (const auto& [call, result] : cases) EXPECT_EQ(Lua(std::string("return ") + call), result) << call;

    EXPECT_THAT(DataConvert::OneToArrayList(std::vector{1, 2, 3}, 2),
                ElementsAre(ElementsAre(1, 2), ElementsAre(3, 0)));
    EXPECT_THAT(DataConvert::OneToTwoArray(std::vector{1, 2}, 2, 1), ElementsAre(ElementsAre(1), ElementsAre(2)));
    EXPECT_THAT(DataConvert::OneToTwoArray(std::vector{1, 2, 3}, 2, 2), IsEmpty());
}

TEST_F(Bytes, ColourSpansBecomeTags) {
    const std::pair<const char*, const char*> cases[] = {
        {"a<span color:(255, 0,16)>red</span>b<span>c</span>d", "a<color=#FF0010>red</color>bcd"},
        {"a<span color:(1,2,3)>never closed", "a<color=#010203>"},
        {"<span color:(1,2)>x</span>", "<span color:(1,2)>x</span>"},
        {"<span>a</span><span color:(1,2,z)>x</span>", "a<span color:(1,2,z)>x</span>"},
        {"a > <span", "a > <span"},
    };
    for (const auto& [text, result] : cases) EXPECT_EQ(DataConvert::FilterColorMsg(text), result);
    EXPECT_EQ(CountLogged("Error in FilterMsg:"), 1);
}

TEST_F(Bytes, TheCipherRefusesSizesOutsideItsBufferAndStaysUnchanged) {
    EXPECT_EQ(Lua(R"(local cipher = Shell.MD5Help()
        for _, size in ipairs{0, 7, 10, 65535} do
          assert(not pcall(cipher.EncryptBuffer, cipher, "123456789", size, 4096))
          assert(not pcall(cipher.CrevasseBuffer, cipher, "123456789", size))
        end
        assert(not pcall(cipher.EncryptBuffer, cipher, ("x"):rep(65535), 65535, 0))
        local first, packet = cipher:EncryptBuffer("123456789", 9, 4096)
        return first, Hex(packet:sub(1, 4)), (cipher:EncryptBufferM("123456789", 9, 4096)))"),
              "13 45ED0D00 9");
}

TEST(SecondFraming, TheGameFormsPutTheirIdsBeforeTheBody) {
    using namespace second_framing;
    EXPECT_EQ(ToHex(Packet(Heads({1, 2}, {3, 4}, {5, 6}), "abc", 2, false)),
              "00000000010002000300000004000000050006006162");
}

TEST(ByteArray, WritesAndReadsInEitherOrder) {
    ByteArray array;
    array.WriteInt(1);
    array.endian = ByteArray::BIG_ENDIAN;
    array.WriteFloat(1.5f);
    array.WriteUTF("中");
    array.WriteBoolean(true);
    array.WriteBytes("abc", 1, 99);
    EXPECT_THROW(array.WriteUTF(std::string(65536, 'x')), std::length_error);
    EXPECT_EQ(ToHex(array.ToArray()), "010000003FC000000003E4B8AD036263");

    array.SetPosition(0);
    EXPECT_EQ(array.ReadUInt(), 0x01000000u);
    EXPECT_EQ(array.ReadFloat(), 1.5f);
    EXPECT_EQ(array.ReadUTF(), "中");
    EXPECT_TRUE(array.ReadBoolean());
    EXPECT_EQ(array.ReadUInt(), 0x6263FFFFu);
    EXPECT_EQ(array.BytesAvailable(), 0u);
}

TEST(ByteArray, CopiesStayInsideTheirBuffers) {
    ByteArray source("abcd"), target("x");
    EXPECT_THROW(source.ReadBytes(1, 2), std::out_of_range);
    EXPECT_THROW(source.ReadUTFBytes(5), std::out_of_range);
    EXPECT_EQ(source.ReadBytes(0, 2), "ab");
    source.ReadBytesByByteArray(target, 2, 0);
    EXPECT_EQ(ToHex(target.ToArray()), "78006364");
    EXPECT_EQ(target.Position(), 0u);
    EXPECT_THROW(ByteArray("\xC3(").ReadUTFBytes(2), std::runtime_error);
}

}  // namespace
