#include <csignal>

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include "qxserve/game_server.h"
#include "qxserve/report.h"
#include "qxserve/settings.h"
#include "qxserve/web_server.h"

namespace {

/// Keeps the signals that end the program for `sigwait`. Threads inherit this, so it comes before any starts.
sigset_t HoldStopSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

}  // namespace

int main(int argc, char** argv) {
    qxserve::WebServer::Options web;
    std::string settingsFile, overlay;
    int heartbeat = 2000;

    CLI::App parser("Stands in for the outside servers, on loopback, until a signal ends it.", "qxserve");
    parser.add_option("--settings", settingsFile, "The application's settings")->required()->check(CLI::ExistingFile);
    parser.add_option("--overlay", overlay, "Where to write the file for qxshell's --settings, once it listens");
    parser.add_option("--port", web.port, "A free one by default")->check(CLI::Range(0, 65535));
    parser.add_option("--release", web.release, "The release folder to serve")->check(CLI::ExistingDirectory);
    parser.add_option("--rate", web.rate, "Bytes per second for each transfer");
    parser.add_option("--reply", web.replies, "COMMAND=TEXT: the answer to a signed request");
    parser.add_option("--fault", web.faults, "TEXT=missing|error|corrupt|cut|stall[:TIMES], for paths with that text");
    parser.add_option("--heartbeat", heartbeat, "Milliseconds between the game server's heartbeats")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(parser, argc, argv);

    try {
        const sigset_t stopSignals = HoldStopSignals();
        const qxserve::Settings settings(settingsFile);
        web.secret = settings.Text("/webService/appSecret", 32);
        const qxserve::WebServer webServer(web);
        const qxserve::GameServer gameServer(settings, std::chrono::milliseconds(heartbeat));

        if (!overlay.empty())
            qxserve::WriteOverlay(overlay, webServer.url(), gameServer.plainPort(), gameServer.cipheredPort());
        qxserve::Report("listening on " + webServer.url());
        int signal = 0;
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& error) {
        fmt::print(stderr, "qxserve: {}\n", error.what());
        return 2;
    }
}
