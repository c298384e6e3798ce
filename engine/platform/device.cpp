#include "engine/platform/device.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace ks {

void Device::setScreenSleepAllowed(bool allowed) {
    sleepAllowed = allowed;
    if (engine.headless() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (allowed) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}

int Device::systemMemoryMegabytes() const { return SDL_GetSystemRAM(); }

bool Device::openUrl(const std::string& address) {
    // Only web addresses leave the game; a file: or custom scheme from content could start programs.
    if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) {
        Log::warning("Device: refusing to open '" + address + "' (only http and https addresses are opened)");
        return false;
    }
    opened.push_back(address);
    if (engine.headless()) return true;
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::warning(std::string("Device: could not open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace ks
