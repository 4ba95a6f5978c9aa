#include "core/config/settings.h"

#include <algorithm>
#include <set>
#include <variant>

#include "runtime/base/convert.h"
#include "runtime/base/json.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "script/override.h"

namespace {

using runtime::Value;
using Text = const std::string&;

/// What a text setting must look like.
struct Form {
    const char* description;
    bool (*fits)(Text);
};

bool IsAddress(Text text) { return text.starts_with("http://") || text.starts_with("https://"); }

bool IsPermutation(Text digits) {
    const std::string bytes = runtime::FromHex(digits).value_or("");
    return bytes.size() == 256 && std::set(bytes.begin(), bytes.end()).size() == 256;
}

bool IsRun(Text text, size_t length, char lowest, char highest) {
    return text.size() == length && std::ranges::all_of(text, [=](char c) { return c >= lowest && c <= highest; });
}

const Form anyText{"a text", [](Text) { return true; }};
const Form address{"an http or https address, or empty", [](Text text) { return text.empty() || IsAddress(text); }};
const Form baseAddress{"an address that ends in '/'", [](Text text) {
                           return text.empty() || (runtime::Contains(text, "://") && text.ends_with('/'));
                       }};
const Form secret{"32 hexadecimal digits", [](Text text) { return text.size() == 32 && runtime::FromHex(text); }};
const Form key64{"16 hexadecimal digits", [](Text text) { return text.size() == 16 && runtime::FromHex(text); }};
const Form cipherKey{"8 ASCII characters", [](Text text) { return IsRun(text, 8, ' ', '~'); }};
const Form nineDigits{"9 decimal digits", [](Text text) { return IsRun(text, 9, '0', '9'); }};
const Form fileName{"a plain file name", [](Text text) { return runtime::files::IsPlainName(text); }};
const Form permutation{"512 hexadecimal digits that hold each byte once", IsPermutation};

struct Key {
    std::string_view name;
    std::variant<std::string*, uint32_t*> target;
    Form form = {"a whole number from 0 to 4294967295", nullptr};
};

std::vector<Key> KeysOf(Settings& s) {
    return {
        {"application.identifier", &s.application.identifier, anyText},
        {"application.version", &s.application.version, anyText},
        {"update.production", &s.update.production, baseAddress},
        {"update.test", &s.update.test, baseAddress},
        {"update.development", &s.update.development, baseAddress},
        {"update.contentServer", &s.update.contentServer, baseAddress},
        {"update.desktopServer", &s.update.desktopServer, baseAddress},
        {"update.browserRelease", &s.update.browserRelease, baseAddress},
        {"webService.url", &s.webService.url, address},
        {"webService.testUrl", &s.webService.testUrl, address},
        {"webService.developmentUrl", &s.webService.developmentUrl, address},
        {"webService.appSecret", &s.webService.appSecret, secret},
        {"webService.appKey", &s.webService.appKey, secret},
        {"compliance.documentUrl", &s.compliance.documentUrl, address},
        {"compliance.testGatewayUrl", &s.compliance.testGatewayUrl, address},
        {"compliance.shortText", &s.compliance.shortText, anyText},
        {"compliance.longText", &s.compliance.longText, anyText},
        {"compliance.contactEmail", &s.compliance.contactEmail, anyText},
        {"partner.editionSecret", &s.partner.editionSecret, secret},
        {"partner.secret", &s.partner.secret, secret},
        {"keys.cache", &s.keys.cache, cipherKey},
        {"keys.resource", &s.keys.resource, cipherKey},
        {"keys.scripts", &s.keys.scripts, cipherKey},
        {"keys.scriptDigits", &s.keys.scriptDigits, nineDigits},
        {"codePatch.fileName", &s.codePatch.fileName, fileName},
        {"http.replyLimit", &s.http.replyLimit},
        {"bundles.entryLimit", &s.bundles.entryLimit},
        {"http.slowestSpeed", &s.http.slowestSpeed},
        {"http.speedWindow", &s.http.speedWindow},
        {"android.classPath", &s.android.classPath, anyText},
        {"android.sdkObject", &s.android.sdkObject, anyText},
        {"android.mainObject", &s.android.mainObject, anyText},
        {"android.tapTapBridge", &s.android.tapTapBridge, anyText},
        {"android.webViewRegistration", &s.android.webViewRegistration, anyText},
        {"packetCipher.sendMap", &s.packetCipher.sendMap, permutation},
        {"packetCipher.blowfishKey", &s.packetCipher.blowfishKey, key64},
        {"packetCipher.roundStep", &s.packetCipher.roundStep},
        {"packetCipher.multiplier", &s.packetCipher.multiplier},
        {"packetCipher.addend", &s.packetCipher.addend},
        {"packetCipher.packetKey", &s.packetCipher.packetKey},
        {"gameServer.host", &s.gameServer.host, anyText},
        {"gameServer.plainPort", &s.gameServer.plainPort},
        {"gameServer.cipheredPort", &s.gameServer.cipheredPort},
    };
}

/// False when the value has the wrong form.
bool Assign(const Key& key, const Value& value) {
    if (std::string* const* text = std::get_if<std::string*>(&key.target)) {
        if (!value.text() || !key.form.fits(*value.text())) return false;
        **text = *value.text();
        return true;
    }
    if (!value.integer() || !std::in_range<uint32_t>(*value.integer())) return false;
    *std::get<uint32_t*>(key.target) = static_cast<uint32_t>(*value.integer());
    return true;
}

void MergeGroup(const std::vector<Key>& keys, const Value& group, const std::string& groupName) {
    const auto* members = group.As<runtime::Collection>();
    if (!members || members->IsSequence()) {
        throw std::runtime_error((groupName.empty() ? "the file" : "'" + groupName + "'") + " must be a JSON object");
    }
    for (const auto& [member, value] : members->Entries()) {
        const std::string name = (groupName.empty() ? "" : groupName + ".") + member.ToText();
        if (const auto key = std::ranges::find(keys, name, &Key::name); key != keys.end()) {
            if (!Assign(*key, value)) throw std::runtime_error("'" + name + "' must be " + key->form.description);
        } else if (std::ranges::any_of(keys, [&](const Key& known) { return known.name.starts_with(name + "."); })) {
            MergeGroup(keys, value, name);
        } else {
            throw std::runtime_error("unknown key '" + name + "'");
        }
    }
}

}  // namespace

Settings::Settings() { OVERRIDABLE_NEW(Settings); }

Settings::GameServer::GameServer() { OVERRIDABLE_NEW(GameServer); }

Settings& Settings::Current() {
    OVERRIDABLE_STATIC(Current);
    static Settings settings;
    return settings;
}

void Settings::Merge(std::string_view json, const std::string& source) {
    OVERRIDABLE(Merge, json, source);
    try {
        MergeGroup(KeysOf(*this), runtime::ParseJson(json), "");
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(source + ": " + error.what());
    }
}
