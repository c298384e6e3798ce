#pragma once
// Device: facts about the machine and the few system switches the game uses (screen sleep,
// opening a URL, quitting). Screen sleep and URLs go through the platform services
// (ScreenAwake, UrlOpener), whose doubles stand in when headless.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace ks {

class Device : public EngineService {
public:
    explicit Device(Engine& engine) : engine(engine) {}

    // Keeps the screen from dimming (false) or lets the system's sleep time-out apply (true).
    void setScreenSleepAllowed(bool allowed);
    // True when the screen may dim.
    bool screenSleepAllowed() const { return sleepAllowed; }
    // Installed memory in megabytes (or the size set below).
    int systemMemoryMegabytes() const;
    // Reports `megabytes` as the installed memory from now on (0: the real size again), so a
    // large machine can try what a small phone does.
    void setSystemMemoryOverride(int megabytes) { memoryOverride = megabytes > 0 ? megabytes : 0; }
    // Opens the address in the system browser; refuses anything but https addresses (UrlOpener).
    bool openUrl(const std::string& address);
    // The addresses opened so far (headless runs and tests read them).
    const std::vector<std::string>& openedUrls() const { return opened; }
    // Asks the application to end after this frame.
    void quit() { engine.requestQuit(); }

private:
    Engine& engine;
    bool sleepAllowed = true;
    int memoryOverride = 0;
    std::vector<std::string> opened;
};

}  // namespace ks
