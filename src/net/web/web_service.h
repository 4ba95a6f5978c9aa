#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/containers/arrange_dictionary.h"
#include "runtime/io/web_request.h"

/// Turns the parameters of a web-service call into the signed, enciphered body that is posted.
/// docs/formats.md has the layout. Nothing here logs, and no error text holds the secret.
class WebService : public runtime::Object {
public:
    /// In the order of the JSON members. A null value is sent as null.
    using Parameters = ArrangeDictionary<std::string, std::optional<std::string>>;
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    /// Orders texts by their UTF-16 code units, as the service does.
    struct OrdinalComparer : runtime::Object {
        OrdinalComparer();

        int Compare(const std::string& x, const std::string& y) const;
    };

    /// The shape of the request body.
    struct RequestDta {
        RequestDta();
        explicit RequestDta(std::string data);

        std::string data;
    };

    static inline const std::vector<std::string> IgnoredMakeSignProperties{"appId", "sign"};
    static constexpr int ServicePointConnectionLimit = 200;

    WebService();

    /// Sets "sign" in the map and gives the body. Throws without an "appId", or when the secret is too short.
    static std::string BuildClientRequestParams(Parameters& requestModel, const std::string& appSecret);

    /// In upper-case digits. Null and empty values are not signed.
    static std::string MakeSign(const Parameters& request, const std::string& appSecret);
    /// "&key=value" for each pair, unescaped.
    static std::string Build(const Pairs& source);
    /// In upper-case digits.
    static std::string Md5Hash(const std::string& plain);

    /// Enciphers under a random window of the secret, and appends the trailer that tells the service which.
    static std::string CustomEncrypt(const std::string& content, const std::string& customkey, const std::string& appId,
                                     const std::string& appsecret);
    /// AES-ECB to and from Base64; "" stays "".
    static std::string Encrypt(const std::string& str, const std::string& key);
    static std::string Decrypt(const std::string& str, const std::string& key);

    static std::shared_ptr<runtime::WebRequest> CreateHttpWebRequest(const std::string& url, const std::string& method,
                                                                     const std::string& contentType);
    /// These two block until the reply is in, and throw when the request fails.
    static std::string DoPost(const std::string& url, const std::string& postData, const std::string& contentType);
    static std::string DoGet(const std::string& url);
};
