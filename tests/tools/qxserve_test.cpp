/*
 * Runs the server as a separate process and sends it requests with curl, comparing the body and
 * status that come back. Posted bodies are encrypted and signed envelopes, while files come from a
 * release folder whose replies can be spoiled by faults given per file name.
 */
#include "support/fixtures.h"
#include "support/stand_in_server.h"

// The client here is the curl program, and the envelopes are made with the openssl program.

namespace {

/// The body, a blank, and the status.
std::string Curl(const std::string& url, const std::vector<std::string>& options = {}) {
    std::vector<std::string> command{"curl", "-s", "--path-as-is", "-w", " %{http_code}", url};
    command.insert(command.end(), options.begin(), options.end());
    return RunProgram(command).out;
}

// The signature is the md5 of signedText, placed in JSON that is base64-encoded before encryption.
// After the ciphertext comes the md5 of that base64 text with "03" put in after 6 digits and "77"
// after 15 more, 36 characters in all. The key needs 16 characters to fill the 128 bits.
std::string Envelope(const std::string& signedText, const std::string& key) {
    const char* script = R"sh(
        md5() { printf %s "$1" | md5sum | cut -c1-32; }
        plain=$(printf '{"version":"1","userIp":"","sign":"%s","appId":"77","Z":"z"}' "$(md5 "$1")" | base64 -w0)
        sum=$(md5 "$plain")
        data=$(printf %s "$plain" | openssl enc -aes-128-ecb -a -A -K "$(printf %s "$2" | od -An -tx1 | tr -d ' ')")
        printf '{"data":"%s"}' "$data${sum:0:6}03${sum:6:15}77${sum:21}")sh";
    return RunProgram({"bash", "-c", script, "", signedText, key}).out;
}

}  // namespace

TEST(Qxserve, AnswersOnlyARequestWhoseEnvelopeAndSignatureAreRight) {
    StandInServer server({"--reply", R"(mine={"a":1,"b":"x=y"})"});
    const std::string text = "appid=77&Z=z&version=1&appsecret=0123456789abcdef0123456789abcdef";
    // These are the 16 characters of the appsecret above that start at offset 3.
    const std::string key = "3456789abcdef012";
    const auto post = [&](const std::string& body) { return Curl(server.Url("/v1/data/mine"), {"--json", body}); };

    EXPECT_EQ(post(Envelope(text, key)), R"({"a":1,"b":"x=y"} 200)");
    // In turn: a signature over different text, a different key, and a body that is not complete
    // JSON.
    for (const std::string& body : {Envelope(text + "0", key), Envelope(text, "0123456789abcdef"), std::string("{")}) {
        EXPECT_EQ(post(body), " 403") << body;
    }
    EXPECT_THAT(server.out(), HasSubstr("refused: the signature is wrong"));
}

TEST(Qxserve, ServesTheReleaseWithItsFaultsAndNothingOutsideIt) {
    const TempFolder folder;
    folder.Write("release/Hall/a.ab", "abcd");
    folder.Write("secret", "secret");
    StandInServer server({"--release", folder / "release", "--fault", "a.ab=cut:1", "a.ab=corrupt:1", "a.ab=error:1"});
    const std::string base = server.Url("/635/updates/release/");

    // Four identical requests: each of the first three uses up one fault, in the order given. The
    // cut keeps 2 of 4 bytes, the corruption turns the last "d" into "e", and the fourth reply is
    // whole.
    for (const char* expected : {"ab 200", "abce 200", "Something went wrong. 500", "abcd 200"}) {
        EXPECT_EQ(Curl(base + "Hall/a.ab"), expected);
    }
    for (const std::string& name : {std::string("../secret"), std::string("%2e%2e/secret"), folder / "secret"}) {
        EXPECT_THAT(Curl(base + name), testing::EndsWith(" 404")) << name;
    }
}

TEST(Qxserve, EndsCleanlyOnASignalWhileATransferStalls) {
    const TempFolder release;
    release.Write("Hall/a.ab", "abcd");
    StandInServer server({"--release", release.path(), "--fault", "a.ab=stall"});
    // Without -N curl may hold back the first bytes, and the wait for "ab" could not tell that the
    // transfer has begun.
    Process client({"curl", "-sN", server.Url("/635/updates/release/Hall/a.ab")});
    ASSERT_TRUE(client.WaitFor("ab"));

    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait().status, 0);
    EXPECT_EQ(client.Wait().out, "ab");
}
