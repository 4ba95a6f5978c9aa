/*
 * Times how the cost of loading asset bundles grows with their number and how it compares with
 * plain reads of the same files. Each module writes its bundles and their index into the sandbox
 * before it asks for its manager, and keeps names for loading and paths for reading. The timed
 * works then run over these many times.
 */
#include <random>

#include <fmt/core.h>

#include "core/logging/debugger.h"
#include "measure.h"
#include "modules/bundles/asset_bundle_manager.h"
#include "modules/game_types_mgr.h"
#include "runtime/io/files.h"
#include "runtime/loop/loop.h"
#include "support/shell_sandbox.h"

using namespace QX::Framework;

namespace {

/// An installed module of bundles with one asset each. Every bundle depends on up to two earlier ones.
class Module {
public:
    Module(const Sandbox& sandbox, const std::string& name, int count, size_t assetSize) {
        std::string asset(assetSize, '\0');
        // The default seed gives the same bytes in each run, and random bytes hardly shrink, so a
        // bundle stays about as large as its asset.
        std::ranges::generate(asset, std::mt19937());
        const std::string content = "12345678" + qxpack::Zip({{"asset.bin", asset}});
        std::string index = "ABDT\r\n";
        for (int number = 0; number < count; ++number) {
            names_.push_back(fmt::format("{}{}.ab", name, number));
            paths_.push_back(sandbox.data.Write("635/" + name + "/" + names_.back(), content));
            // Both indices are below the bundle's own, so its names are already in the list:
            // bundle 10 needs 5 and 3, and bundle 3 names bundle 1 twice.
            const std::string needs =
                number < 3 ? "0" : fmt::format("2\r\n{}\r\n{}", names_[number / 2], names_[number / 3]);
            index += fmt::format("{0}\r\n{0}\r\n{0}\r\nhash\r\n2\r\n{1}\r\n-\r\n", names_.back(), needs);
        }
        sandbox.data.Write("635/" + name + "/dep.all", index);
        manager_ = &GameTypesMgr::GetBundleManager(name, nullptr);
    }

    /// Loads all, and lets them go again.
    void Load() const {
        size_t loaded = 0;
        for (const std::string& name : names_)
            manager_->Load(name, [&](const auto& record) { loaded += record && record->LiveBundle(); });
        while (manager_->isCurrentLoading()) runtime::Loop::Step();
        // A load that failed early would otherwise pass for a fast one.
        if (loaded != names_.size()) throw std::runtime_error("a bundle did not load");
        manager_->RemoveAll();
    }

    /// Reads all files into memory, and lets them go again.
    void Read() const {
        std::vector<std::string> contents;
        for (const std::string& path : paths_) contents.push_back(runtime::files::Read(path));
    }

private:
    std::vector<std::string> names_;
    std::vector<std::string> paths_;
    AssetBundleManager* manager_;
};

}  // namespace

FIGURES(Bundles) {
    ShellSandbox sandbox;
    sandbox.Boot();
    Debugger::logEnabled = false;
    const Module few(sandbox, "few", 200, 100), many(sandbox, "many", 2000, 100), large(sandbox, "large", 64, 1 << 20);
    // Ten times the bundles should take about ten times as long; growth with the square would come
    // near 100.
    Report("2,000 bundles over 200", TimeRatio([&] { many.Load(); }, [&] { few.Load(); }), 15);
    Report("64 MB of bundles over reading the files", TimeRatio([&] { large.Load(); }, [&] { large.Read(); }), 2);
}
