/*
 * Hands sleep and browser requests to the platform services, and keeps what the header's getters
 * report: the sleep flag and the addresses opened.
 */
#include "engine/platform/device.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/platform/services/screen_awake.h"
#include "engine/platform/services/url_opener.h"

namespace ks {

void Device::setScreenSleepAllowed(bool allowed) {
    sleepAllowed = allowed;
    screenAwake(engine).keepAwake(!allowed);
}

int Device::systemMemoryMegabytes() const { return memoryOverride > 0 ? memoryOverride : SDL_GetSystemRAM(); }

bool Device::openUrl(const std::string& address) {
    if (!urlOpener(engine).open(address)) return false;
    // Reached only when the opener accepted the address.
    opened.push_back(address);
    return true;
}

}  // namespace ks
