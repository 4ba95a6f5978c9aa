#include "net/web/web_service.h"

#include <random>

#include <fmt/core.h>

#include "net/web/http_client.h"
#include "runtime/base/strings.h"
#include "script/override.h"
#include "storage/ciphers/base64.h"
#include "storage/ciphers/block_cipher.h"
#include "storage/ciphers/digest.h"

namespace {

constexpr size_t keyLength = 16;

const std::string& AppIdOf(const WebService::Parameters& request) {
    if (!request.ContainsKey("appId") || !request["appId"]) throw std::invalid_argument("the request has no appId");
    return *request["appId"];
}

/// The service's JSON dialect has these escapes and no others.
std::string Quoted(std::string_view text) {
    constexpr std::string_view escaped = "\"\\\b\t\n\f\r", letters = "\"\\btnfr";
    std::string quoted = "\"";
    for (const char c : text) {
        const size_t index = escaped.find(c);
        quoted += index == std::string_view::npos ? std::string{c} : std::string{'\\', letters[index]};
    }
    return quoted + '"';
}

std::string JsonOf(const WebService::Parameters& request) {
    std::vector<std::string> members;
    for (const std::string& key : request.Keys()) {
        members.push_back(Quoted(key) + ":" + (request[key] ? Quoted(*request[key]) : "null"));
    }
    return "{" + runtime::Join(members, ",") + "}";
}

std::string JsonOf(const WebService::RequestDta& body) { return "{\"data\":" + Quoted(body.data) + "}"; }

}  // namespace

WebService::OrdinalComparer::OrdinalComparer() { OVERRIDABLE_NEW(OrdinalComparer); }

WebService::RequestDta::RequestDta() { OVERRIDABLE_NEW(RequestDta); }

WebService::RequestDta::RequestDta(std::string data_) : data(std::move(data_)) { OVERRIDABLE_NEW(RequestDta, data); }

int WebService::OrdinalComparer::Compare(const std::string& x, const std::string& y) const {
    OVERRIDABLE(Compare, x, y);
    return runtime::ToUtf16(x).compare(runtime::ToUtf16(y));
}

WebService::WebService() { OVERRIDABLE_NEW(WebService); }

std::string WebService::BuildClientRequestParams(Parameters& requestModel, const std::string& appSecret) {
    OVERRIDABLE_STATIC(BuildClientRequestParams, std::ref(requestModel), appSecret);
    const std::string sign = runtime::ToLower(MakeSign(requestModel, appSecret));
    requestModel.ContainsKey("sign") ? requestModel.UpdateValue("sign", sign) : requestModel.Add("sign", sign);

    const std::string plain = ToBase64(JsonOf(requestModel));
    const std::string customkey = runtime::ToLower(Md5Hash(plain));
    const std::string appId = AppIdOf(requestModel);
    return JsonOf(RequestDta(CustomEncrypt(plain, customkey, appId, appSecret)));
}

std::string WebService::MakeSign(const Parameters& request, const std::string& appSecret) {
    OVERRIDABLE_STATIC(MakeSign, request, appSecret);
    const std::string appId = AppIdOf(request);
    Pairs entries;
    for (const std::string& key : request.Keys()) {
        const std::string value = request[key].value_or("");
        if (!value.empty() && std::ranges::count(IgnoredMakeSignProperties, key) == 0) entries.emplace_back(key, value);
    }
    // Unlike `std::sort`, this stays in bounds when an overridden comparer contradicts itself.
    Pairs sorted;
    const OrdinalComparer comparer;
    for (auto& entry : entries) {
        const auto comesLater = [&](const auto& other) { return comparer.Compare(entry.first, other.first) < 0; };
        sorted.insert(std::ranges::find_if(sorted, comesLater), entry);
    }
    return Md5Hash(fmt::format("appid={0}{1}&appsecret={2}", appId, Build(sorted), appSecret));
}

std::string WebService::Build(const Pairs& source) {
    OVERRIDABLE_STATIC(Build, source);
    std::string joined;
    for (const auto& [key, value] : source) joined += "&" + key + "=" + value;
    return joined;
}

std::string WebService::Md5Hash(const std::string& plain) {
    OVERRIDABLE_STATIC(Md5Hash, plain);
    return runtime::ToHex(Md5::Of(plain));
}

std::string WebService::CustomEncrypt(const std::string& content, const std::string& customkey,
                                      const std::string& appId, const std::string& appsecret) {
    OVERRIDABLE_STATIC(CustomEncrypt, content, customkey, appId, appsecret);
    const size_t offset = std::random_device()() % 16;
    if (appsecret.size() < offset + keyLength) throw std::invalid_argument("the application secret is too short");
    if (customkey.size() < 21) throw std::invalid_argument("the content key is too short");
    return fmt::format("{}{}{:02}{}{}{}", Encrypt(content, runtime::ToLower(appsecret).substr(offset, keyLength)),
                       customkey.substr(0, 6), offset, customkey.substr(6, 15), appId, customkey.substr(21));
}

std::string WebService::Encrypt(const std::string& str, const std::string& key) {
    OVERRIDABLE_STATIC(Encrypt, str, key);
    return str.empty() ? "" : ToBase64(BlockCipher{BlockCipher::Algorithm::AES, key}.Encipher(str));
}

std::string WebService::Decrypt(const std::string& str, const std::string& key) {
    OVERRIDABLE_STATIC(Decrypt, str, key);
    return str.empty() ? "" : BlockCipher{BlockCipher::Algorithm::AES, key}.Decipher(FromBase64(str));
}

std::shared_ptr<runtime::WebRequest> WebService::CreateHttpWebRequest(const std::string& url, const std::string& method,
                                                                      const std::string& contentType) {
    OVERRIDABLE_STATIC(CreateHttpWebRequest, url, method, contentType);
    return http::Prepare(url, method, contentType, {.useProxy = false, .hostLimit = ServicePointConnectionLimit});
}

std::string WebService::DoPost(const std::string& url, const std::string& postData, const std::string& contentType) {
    OVERRIDABLE_STATIC(DoPost, url, postData, contentType);
    return http::Fetch(CreateHttpWebRequest(url, "POST", contentType), postData);
}

std::string WebService::DoGet(const std::string& url) {
    OVERRIDABLE_STATIC(DoGet, url);
    return http::Fetch(CreateHttpWebRequest(url, "GET", ""));
}
