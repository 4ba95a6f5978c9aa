#pragma once

#include <memory>

#include "support/process.h"

/// A running qxserve that knows the sample's secret. Its output has a line for each request.
class StandInServer : public Process {
public:
    /// Takes further options, such as {"--release", folder, "--fault", "dep.all=cut:2"}. Returns once it listens.
    explicit StandInServer(const std::vector<std::string>& options = {});
    StandInServer(std::initializer_list<std::string> options) : StandInServer(std::vector(options)) {}

    /// The file for qxshell's `--settings`.
    std::string overlay() const { return *folder_ / "overlay.json"; }
    /// Lays that file over this process's settings, as `--settings` would.
    void Use() const;
    std::string Url(const std::string& path = "") const;

private:
    StandInServer(std::shared_ptr<TempFolder> folder, const std::vector<std::string>& options);

    std::shared_ptr<TempFolder> folder_;
};
