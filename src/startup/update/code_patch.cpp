#include "startup/update/code_patch.h"

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "net/web/web_request_async.h"
#include "runtime/loop/time.h"
#include "script/environment.h"
#include "startup/manifests/manifest.h"
#include "storage/files/file_utils.h"
#include "storage/files/resource_file.h"

using QX::Framework::GamePath;

namespace {

/// "" when the hall's installed manifest does not list the file, or cannot be read.
std::string ListedDigest(const std::string& name) {
    try {
        for (const auto& item :
             manifest::ItemsOf(manifest::Parse(FileUtils::Readp(GamePath::GetPersistentXml("Hall"))))) {
            if (manifest::PathOf(item) == "/" + name) return item.Attribute(Constant::XML_ITEM_FILEMD5);
        }
    } catch (const std::exception& error) {
        Debugger::Log(error.what());
    }
    return "";
}

void Decline(const char* reason) { Debugger::Log(fmt::format("the code patch is not applied: {}", reason)); }

}  // namespace

runtime::Routine ApplyCodePatch() {
    const std::string name = Constant::AssemblyPathName;
    const std::string path = GamePath::GetPersistentAssetPath("Hall", true) + name;
    if (!FileUtils::FileExist(path)) co_return;
    const std::string digest = ListedDigest(name);
    if (digest.empty()) co_return Decline("the manifest does not list it");

    Debugger::Log("loading the code patch " + path);
    QX::Framework::WebRequestAsync download;
    const std::string failure = co_await download.DownloadAsync(path);
    if (!failure.empty()) co_return;
    const std::string& bytes = download.Request->data();
    if (bytes.size() < resource_file::headerSize || resource_file::Digest(name, bytes) != digest)
        co_return Decline("its digest is not the manifest's");

    // The digest does not cover the header, so the header is never run. The functions that the patch puts into
    // override slots keep its environment alive.
    const double start = runtime::Time::realTime();
    script::Environment::Create()->Run(resource_file::PayloadOf(bytes), name);
    Debugger::Log(fmt::format("the code patch was applied in {:.0f} ms", (runtime::Time::realTime() - start) * 1000));
}
