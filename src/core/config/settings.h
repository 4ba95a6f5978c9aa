#pragma once

#include <cstdint>
#include <string>

#include "runtime/assets/asset_bundle.h"
#include "runtime/io/web_request.h"

/// The deployment's addresses, secrets and keys; none is compiled in. docs/formats.md lists the keys.
/// They are read once, before the first scene. A key that no file gives is empty, unless it has a default here.
struct Settings {
    Settings();

    static Settings& Current();

    /// Lays a JSON text over these settings, key by key. An unknown key or a value of the wrong form throws an
    /// error that names the source and the key, and never the value.
    void Merge(std::string_view json, const std::string& source);

    struct {
        std::string identifier, version;
    } application;

    struct {
        std::string production, test, development, contentServer, desktopServer, browserRelease;
    } update;

    struct {
        std::string url, testUrl, developmentUrl, appSecret, appKey;
    } webService;

    struct {
        std::string documentUrl, testGatewayUrl, shortText, longText, contactEmail;
    } compliance;

    struct {
        std::string editionSecret, secret;
    } partner;

    struct {
        std::string cache, resource, scripts, scriptDigits;
    } keys;

    struct {
        std::string fileName;
    } codePatch;

    struct {
        /// In bytes.
        uint32_t replyLimit = runtime::WebRequest::defaultReplyLimit;
        /// In bytes a second, and in seconds.
        uint32_t slowestSpeed = runtime::WebRequest::defaultSlowestSpeed;
        uint32_t speedWindow = runtime::WebRequest::defaultSpeedWindow;
    } http;

    struct {
        /// In bytes.
        uint32_t entryLimit = runtime::AssetBundle::defaultEntryLimit;
    } bundles;

    struct {
        std::string classPath, sdkObject, mainObject, tapTapBridge, webViewRegistration;
    } android;

    struct {
        /// In hexadecimal digits.
        std::string sendMap, blowfishKey;
        uint32_t roundStep = 0, multiplier = 0, addend = 0, packetKey = 0;
    } packetCipher;

    /// For the scripts, which choose where to connect. The shell itself does not read it.
    struct GameServer {
        GameServer();

        std::string host;
        uint32_t plainPort = 0, cipheredPort = 0;
    } gameServer;
};
