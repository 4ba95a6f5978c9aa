#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include "core/config/settings.h"
#include "qxpack/packing.h"
#include "runtime/io/files.h"
#include "runtime/loop/time.h"

int main(int argc, char** argv) {
    qxpack::Recipe recipe{.timestamp = runtime::Time::unixSeconds()};
    std::string settingsFile, package, release;

    CLI::App parser("Packs game modules into a package or a release folder.", "qxpack");
    parser.add_option("--modules", recipe.modules, "The folder of module sources")
        ->required()
        ->check(CLI::ExistingDirectory);
    parser.add_option("--settings", settingsFile, "The application's settings")->required();
    parser.add_option("--timestamp", recipe.timestamp, "Seconds since 1970; now by default");
    parser.add_option("--rescode", recipe.rescode, "The resource version, in place of every module's own");
    auto* output = parser.add_option_group("output");
    output->add_option("--package", package, "The package folder to write the modules into");
    output->add_option("--release", release, "The release folder to write, for the update server");
    output->require_option(1);
    CLI11_PARSE(parser, argc, argv);

    try {
        Settings settings;
        settings.Merge(runtime::files::Read(settingsFile), settingsFile);
        recipe.header = settings.keys.resource;
        recipe.codePatchName = settings.codePatch.fileName;
        for (const std::string& warning : qxpack::Warnings(recipe))
            fmt::print(stderr, "qxpack: warning: {}\n", warning);
        if (!package.empty()) qxpack::WriteFiles(qxpack::PackPackage(recipe), package);
        if (!release.empty()) qxpack::WriteFiles(qxpack::PackRelease(recipe), release);
    } catch (const std::exception& error) {
        fmt::print(stderr, "qxpack: {}\n", error.what());
        return 2;
    }
}
