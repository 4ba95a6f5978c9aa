/*
 * Checks the RSA, gzip and Blowfish code against independent references: the openssl and gzip
 * programs and published test vectors. The RSA fixture makes a fresh key for each test, and its
 * texts travel from the code under test to openssl or the other way round. The Blowfish tests also
 * go through the script interface, where padding, byte order and the wording of argument errors
 * are fixed.
 */
#include <algorithm>

#include "runtime/base/strings.h"
#include "storage/ciphers/base64.h"
#include "storage/ciphers/blowfish.h"
#include "storage/ciphers/rsa_util.h"
#include "support/fixtures.h"
#include "support/process.h"

namespace {

using namespace Mirel::Common;
using runtime::FromHex;
using runtime::ToHex;

// The arguments are split at spaces with no quoting, so a path that contains a space would fall
// apart. A non-zero exit marks the test as failed, but the output is still handed back.
std::string Openssl(const std::string& arguments, const std::string& input = "") {
    const Process::Result result = RunProgram(runtime::Split("openssl " + arguments, " "), input);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

struct Rsa : RuntimeTest {
    /// The blocks, deciphered and joined by bars.
    std::string Opened(const std::string& ciphertext) const {
        std::vector<std::string> blocks;
        // A 1024-bit key makes cipher blocks of 128 bytes, so 256 bytes of ciphertext are opened
        // as two blocks.
        for (std::string rest = FromBase64(ciphertext); !rest.empty(); rest.erase(0, 128))
            blocks.push_back(Openssl("pkeyutl -decrypt -inkey " + keyFile, rest.substr(0, 128)));
        return runtime::Join(blocks, "|");
    }

    // Members are initialised in the order they are declared, and the two below read this one, so
    // it has to stay first. The traditional form lists the key's numbers directly, which the
    // asn1parse step relies on.
    const std::string privatePem = Openssl("genrsa -traditional 1024");
    const std::string keyFile = data.Write("key.pem", privatePem);
    const std::string javaKey = ToBase64(Openssl("rsa -pubout -outform DER", privatePem));
};

TEST_F(Rsa, LongTextsGoInBlocksThatThePrivateKeyOpens) {
    // The padding takes at least 11 of the 128 bytes, so 117 is the longest text for one block.
    // Twice that fills exactly two.
    const std::string full(117, 'a');
    EXPECT_EQ(Opened(RSAUtil::EncryptJava2Xml(full + full, javaKey)), full + "|" + full);
    EXPECT_EQ(Opened(Lua("return Shell.Mirel.Common.RSAUtil.EncryptJava(...)", {javaKey, full + "中", "GBK"})),
              full + "|中");
    // An empty text is answered before the key matters; with a text of one letter the same empty
    // key is an error.
    EXPECT_EQ(RSAUtil::RSAEncryptMore("", ""), "");
    EXPECT_EQ(ErrorOf([] { RSAUtil::RSAEncryptMore("", "a"); }), "Invalid Public Key");
}

TEST_F(Rsa, EveryFormOfTheKeyIsTheSameKey) {
    // The output starts with the eight characters "Modulus=", followed by 256 hex digits for the
    // 128 bytes.
    const std::string modulus = Openssl("rsa -noout -modulus", privatePem).substr(8, 256);
    const std::string xml =
        "<RSAKeyValue><Modulus>" + ToBase64(*FromHex(modulus)) + "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>";
    EXPECT_EQ(RSAUtil::RSAPublicKeyJava2Xml(javaKey), xml);
    // The encoding name decides which bytes are enciphered: D6 D0 for GBK here, and 2D 4E, low
    // byte first and without a mark, for UTF-16 below.
    EXPECT_EQ(Opened(RSAUtil::EncryptXml(xml, "中", "gbk")), "\xD6\xD0");
    EXPECT_EQ(Opened(RSAUtil::EncryptPEM(Openssl("rsa -pubout", privatePem), "中", "UTF-16")), "\x2D\x4E");
    // This call does not split its text, so 118 bytes, one more than a block can hold, is an
    // error.
    EXPECT_ANY_THROW(RSAUtil::EncryptXml(xml, std::string(118, 'a'), "UTF-8"));
    EXPECT_ANY_THROW(RSAUtil::EncryptXml(xml, "a", "unheard-of"));

    // The key's own list runs: version, n, e, d, p, q, dp, dq, inverse of q.
    const std::vector<std::string> lines = runtime::Split(Openssl("asn1parse", privatePem), "\n");
    std::string expected = xml.substr(0, xml.rfind('<'));
    for (const auto& [tag, line] : {std::pair("P", 5), {"Q", 6}, {"DP", 7}, {"DQ", 8}, {"InverseQ", 9}, {"D", 4}})
        expected += std::string("<") + tag + ">" + ToBase64(*FromHex(runtime::Split(lines.at(line), ":").back())) +
                    "</" + tag + ">";
    RsaKey fromPem, fromJava;
    RSAExtensions::LoadPrivateKeyPEM(fromPem, privatePem);
    RSAExtensions::FromPrivateKeyJavaString(fromJava,
                                            ToBase64(Openssl("pkcs8 -topk8 -nocrypt -outform DER", privatePem)));
    EXPECT_EQ(fromPem.PrivateXml(), expected + "</RSAKeyValue>");
    EXPECT_EQ(fromJava.PrivateXml(), fromPem.PrivateXml());
}

TEST_F(Rsa, PublicKeyOpensOneBlockOrGivesNull) {
    // Signing without a digest pads the text itself and applies the private key, so the public key
    // gives the text back.
    const std::string block = Openssl("pkeyutl -sign -inkey " + keyFile, "你好");
    // Line breaks and spaces inside the Base64 of either argument are ignored.
    EXPECT_EQ(RSAUtil::DecryptByPublicKey(ToBase64(block).insert(9, "\r\n "), std::string(javaKey).insert(9, "\n")),
              "你好");
    // Two blocks, a block shifted by one byte, text that is not Base64 and an empty text all give
    // null, as does the shortened key below; none of them throws.
    for (const std::string& bad :
         {ToBase64(block + block), ToBase64(block.substr(1) + "x"), std::string("*"), std::string()})
        EXPECT_FALSE(RSAUtil::DecryptByPublicKey(bad, javaKey));
    EXPECT_FALSE(RSAUtil::DecryptByPublicKey(ToBase64(block), javaKey.substr(0, 40)));
}

TEST_F(Rsa, DamagedKeysAreErrors) {
    // An Ed25519 key is well-formed PEM but not an RSA key, so the kind of key has to be checked
    // as well as the syntax.
    const std::string curve = Openssl("pkey -pubout", Openssl("genpkey -algorithm ed25519"));
    for (const std::string& key : {curve, javaKey.substr(0, 40), std::string(), std::string("-----BEGIN -----END "),
                                   std::string("<RSAKeyValue><Modulus/><Exponent>AQAB</Exponent></RSAKeyValue>")}) {
        EXPECT_ANY_THROW(RSAUtil::EncryptJava(key, "a", "")) << key;
        EXPECT_ANY_THROW(RSAUtil::RSAEncryptMore(key, "a")) << key;
        EXPECT_ANY_THROW(RSAUtil::EncryptPEM(key, "a", "UTF-8")) << key;
    }
}

TEST(Gzip, PackedTextOpensWithOtherPrograms) {
    const std::string key = "0123456789abcdef", text = std::string(5000, 'x') + "中";
    const std::string packed =
        Openssl("enc -d -aes-128-ecb -K " + ToHex(key), FromBase64(RSAUtil::GZipCompressString(text, key)));
    EXPECT_EQ(RunProgram({"gzip", "-d"}, packed).out, text);
    // Even empty input has to give a complete gzip stream with its header and trailer.
    EXPECT_EQ(RunProgram({"gzip", "-t"}, RSAUtil::Compress("")).status, 0);
}

// Turns the bytes of each 4-byte word around, so 01 23 45 67 becomes 67 45 23 01. The length must
// be a multiple of 4, or the iterator would step past the end.
std::string WordsReversed(std::string bytes) {
    for (auto word = bytes.begin(); word != bytes.end(); word += 4) std::reverse(word, word + 4);
    return bytes;
}

TEST(Blowfish, MatchesThePublishedVectorsWithLittleEndianHalves) {
    const struct {
        const char *key, *plain, *enciphered;
    } vectors[] = {{"0000000000000000", "0000000000000000", "4EF997456198DD78"},
                   {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
                   {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
                   {"F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
                   {"F0E1", "FEDCBA9876543210", "E91D21C1D961A6D6"},
                   {"F0E1D2", "FEDCBA9876543210", "E9C2B70A1BC65CF3"}};
    Blowfish cipher;
    for (const auto& [digits, plain, enciphered] : vectors) {
        const std::string key = *FromHex(digits);
        // The cipher's key is the two arguments joined, so each vector's key is cut after its
        // first byte. For "F0" the second part is empty.
        cipher.SetKey(key.substr(0, 1), key.substr(1));
        // The published vectors put the high byte of each half first, hence the reversal on the
        // way in and out. Encrypt appends a padding block to the eight bytes, so only the first 16
        // hex digits are compared.
        EXPECT_EQ(ToHex(WordsReversed(cipher.Encrypt(WordsReversed(*FromHex(plain))))).substr(0, 16), enciphered);
    }
}

using BlowfishScript = RuntimeTest;

TEST_F(BlowfishScript, PadsAndCopesWithAnyInput) {
    Lua("fish = Shell.Blowfish() fish:SetKey('key', 'secret')");
    // Padding is added even to a full block: 0 bytes become 8, and 8 become 16.
    EXPECT_EQ(Lua("return #fish:Encrypt(''), #fish:Encrypt('12345678'), fish:Decrypt(fish:Encrypt('12345'))"),
              "8 16 12345");
    // Only the first cipher block is kept, so no padding is left to strip, and the three bytes
    // that do not fill a block come through unchanged.
    EXPECT_EQ(Lua("return fish:Decrypt(fish:Encrypt('12345678'):sub(1, 8) .. 'end')"), "12345678end");
    // Integers are stored high byte first and are signed, so FF FF FF FE reads as -2. Offsets
    // count from 0, and a copy of length 0 accepts offsets beyond both arrays.
    EXPECT_EQ(Lua("return fish:intToByteArray(0x41424344), Shell.Blowfish.byteArrayToInt('\\255\\255\\255\\254'), "
                  "table.concat(fish:mem_copy({0, 0, 0}, 1, 'a\\255b', 1, 2), ','), #fish:mem_copy({7}, 9, '', 9, 0)"),
              "ABCD -2 0,255,98 1");
    // Each names the argument, and the range it may take.
    const std::pair<const char*, const char*> bad[] = {
        {"fish:SetKey('', '')", "Blowfish.SetKey: the key is empty"},
        {"fish:SetKey('k', nil)", "Blowfish.SetKey: the key or the secret is null"},
        {"fish:mem_copy({0}, -1, 'ab', 0, 2)", "Blowfish.mem_copy: len 2 is more than #dst, 1"},
        {"fish:mem_copy({0, 0, 0}, -5, 'abc', 0, 2)", "Blowfish.mem_copy: dst_offst -5 is outside 0 to 1"},
        {"fish:mem_copy({0, 0, 0}, 0, 'abc', 2, 2)", "Blowfish.mem_copy: src_offst 2 is outside 0 to 1"},
        {"fish:mem_copy({0, 0, 0}, 0, 'ab', 0, 3)", "Blowfish.mem_copy: len 3 is more than #src, 2"},
        {"Shell.Blowfish.byteArrayToInt('ab')", "Blowfish.byteArrayToInt: 4 bytes expected, got 2"},
        {"Shell.Blowfish.byteArrayToInt{}", "Blowfish.byteArrayToInt: 4 bytes expected, got 0"},
    };
    // The upper limit of an offset is the size less len, so three bytes with len 2 allow 0 to 1. A
    // len that is too large is reported before a bad offset, as the case with -1 shows.
    for (const auto& [source, message] : bad) EXPECT_THAT(LuaError(source), HasSubstr(message)) << source;
}

TEST(Blowfish, AWriteBeyondTheArrayNamesTheStart) {
    Blowfish cipher;
    std::string array = "abc";
    // Three bytes fit into an array of three only at 0. The refused write must leave the array
    // alone, and the accepted one stores its bytes in reverse order.
    EXPECT_EQ(ErrorOf([&] { cipher.ChangeArray(array, 1, "xyz"); }), "start 1 is outside 0 to 0");
    cipher.ChangeArray(array, 0, "xyz");
    EXPECT_EQ(array, "zyx");
}

}  // namespace
