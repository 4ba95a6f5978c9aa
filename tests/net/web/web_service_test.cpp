/*
 * Checks the signing and encryption of request bodies against the `md5sum` and `openssl` programs,
 * so the expected values do not rest on the code under test, and the blocking calls against a
 * local server. A body is made by signing the parameters, encoding them as JSON and then Base64,
 * encrypting that, and adding a trailer that tells which part of the secret is the key.
 */
#include "net/web/web_service.h"

#include "runtime/base/strings.h"
#include "storage/ciphers/base64.h"
#include "support/fixtures.h"
#include "support/http_server.h"
#include "support/process.h"

namespace {

const std::string secret = "00112233445566778899AABBCCDDEEFF";

WebService::Parameters ParametersOf(const std::vector<std::pair<std::string, std::optional<std::string>>>& pairs) {
    WebService::Parameters parameters;
    for (const auto& [key, value] : pairs) parameters.Add(key, value);
    return parameters;
}

std::string Md5sum(const std::string& text) { return RunProgram({"md5sum"}, text).out.substr(0, 32); }

}  // namespace

TEST(WebService, SignsTheValuesThatAreNotEmptyInOrderOfCodeUnits) {
    // In UTF-16, unlike UTF-8, the emoji sorts before the full-width letter.
    const auto parameters = ParametersOf({{"version", "1 &="},
                                          {"Ａ", "wide"},
                                          {"😀", "pair"},
                                          {"empty", ""},
                                          {"null", std::nullopt},
                                          {"sign", "old"},
                                          {"appId", "7"},
                                          {"appid", "8"},
                                          {"Z", "z"},
                                          {"ver", "v"}});
    // `appId` leads under the name `appid`, ahead even of `Z`. The rest sort by code unit, so `Z`
    // precedes `appid` and `ver` precedes `version`; the old `sign`, the empty value and the null
    // are left out.
    EXPECT_EQ(WebService::MakeSign(parameters, "s"),
              runtime::ToUpper(Md5sum("appid=7&Z=z&appid=8&ver=v&version=1 &=&😀=pair&Ａ=wide&appsecret=s")));
}

TEST(WebService, TheEnvelopeOpensWithOpensslUnderTheWindowThatItsTrailerNames) {
    // The empty `sign` is filled in where it stands, between `a` and `n`, and the null stays in
    // the JSON though it is not signed.
    auto parameters = ParametersOf({{"a", "\"\\/\t\n中"}, {"sign", ""}, {"n", std::nullopt}, {"appId", "100067"}});
    const std::string sign = Md5sum("appid=100067&a=\"\\/\t\n中&appsecret=" + secret);
    const std::string plain = ToBase64(R"({"a":"\"\\/\t\n中","sign":")" + sign + R"(","n":null,"appId":"100067"})");
    const std::string sum = Md5sum(plain);

    std::map<std::string, std::string> bodies;
    for (int draw = 0; draw < 1000; ++draw) {
        const std::string body = WebService::BuildClientRequestParams(parameters, secret);
        // Counted from the end, the window's 2 digits stand before 15 digits of the sum, the 6 of
        // the application id, 11 more of the sum and the closing quote and brace: 2 + 15 + 6 + 11
        // + 2 = 36.
        bodies[body.substr(body.size() - 36, 2)] = body;
    }
    ASSERT_EQ(bodies.size(), 16);
    for (const std::string window : {"00", "07", "15"}) {
        const std::string key = runtime::ToLower(secret).substr(std::stoi(window), 16);
        // Window 07 takes characters 7 to 22 of the lower-case secret, and their bytes are the
        // key.
        const std::string cipher =
            RunProgram({"openssl", "enc", "-aes-128-ecb", "-a", "-A", "-K", runtime::ToHex(key)}, plain).out;
        EXPECT_EQ(bodies[window], R"({"data":")" + cipher + sum.substr(0, 6) + window + sum.substr(6, 15) + "100067" +
                                      sum.substr(21) + R"("})");
        EXPECT_EQ(WebService::Decrypt(cipher, key), plain);
    }
}

TEST(WebService, RefusesARequestWithoutAnAppIdOrWithAShortSecret) {
    auto parameters = ParametersOf({{"appId", std::nullopt}});
    EXPECT_THAT(ErrorOf([&] { WebService::BuildClientRequestParams(parameters, secret); }), HasSubstr("appId"));
    parameters.UpdateValue("appId", "1");
    EXPECT_EQ(ErrorOf([&] { WebService::BuildClientRequestParams(parameters, "hush"); }),
              "the application secret is too short");
}

TEST_F(RuntimeTest, BlockingWebServiceCallsGiveTheReplyOrThrow) {
    const HttpServer server([](const HttpServer::Request& in) {
        auto headers = in.headers;
        return HttpServer::Reply{in.method + "|" + headers["content-type"] + "|" + in.body,
                                 in.target == "/gone" ? 404 : 200};
    });
    // Nothing is expected to answer at this proxy, so the calls succeed only if they ignore it;
    // the exemptions are cleared because they could hide its use.
    setenv("http_proxy", "http://127.0.0.1:1", true);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");

    EXPECT_EQ(WebService::DoPost(server.Url("/"), "中", "text/x"), "POST|text/x|中");
    EXPECT_EQ(WebService::DoGet(server.Url("/")), "GET||");
    EXPECT_EQ(ErrorOf([&] { WebService::DoGet(server.Url("/gone")); }), "404 Not Found");
    EXPECT_THAT(ErrorOf([&] { WebService::DoGet(data.Write("file", "x")); }), HasSubstr("not a web address"));
}
