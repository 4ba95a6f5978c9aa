#pragma once

#include <string>

namespace runtime {

enum class Platform { Linux, Windows, Android, IOS, WebGL };
enum class Network { None, Carrier, Wifi };

/// What the program is and where it runs. These are run-time facts, so every platform's branch can run anywhere.
class Application {
public:
    struct Facts {
        std::string identifier;
        std::string version;
        /// A folder or a zip.
        std::string package;
        /// The writable folder, without a trailing separator.
        std::string dataFolder;
        Platform platform = Platform::Linux;
        Network network = Network::Wifi;
        /// Without drawing and sound.
        bool headless = true;
    };

    static void Configure(Facts facts) { facts_ = std::move(facts); }

    static const std::string& identifier() { return facts_.identifier; }
    static const std::string& version() { return facts_.version; }
    static const std::string& package() { return facts_.package; }
    static const std::string& dataFolder() { return facts_.dataFolder; }
    /// The local address of the package's "assets" folder.
    static std::string streamingFolder();
    static Platform platform() { return facts_.platform; }
    static Network network() { return facts_.network; }
    static void SetNetwork(Network network) { facts_.network = network; }
    static bool isHeadless() { return facts_.headless; }

    /// Ends the loop after this frame. Safe from any thread and from a signal handler.
    static void Quit();
    /// The same, with the status that the program is to end with when nothing goes wrong.
    static void QuitWithStatus(int status);
    static bool isQuitting();
    /// The status last given to `QuitWithStatus`; 0 without one.
    static int exitStatus();

    /// Hands an address to the system's opener, with no shell in between. A failure is logged.
    static void OpenURL(const std::string& address);
    /// The bytes that the allocator has handed out.
    static size_t memoryInUse();
    /// Gives the allocator's free memory back to the system.
    static void TrimMemory();

    /// Frames per second; 0 or less runs unpaced.
    static inline int targetFrameRate = 60;
    /// When false, no frames run while the program is paused.
    static inline bool runInBackground = false;

private:
    static Facts facts_;
};

/// The switches of usage reporting. The engine layer reports nothing either way.
struct Analytics {
    static inline bool enabled = true;
    static inline bool deviceStatsEnabled = true;
    static inline bool initializeOnStartup = true;
    static inline bool limitUserTracking = false;
    static inline bool performanceReporting = true;
};

}  // namespace runtime
