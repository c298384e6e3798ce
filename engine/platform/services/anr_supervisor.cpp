/*
 * Runs the watchdog thread, which compares the age of an atomic heartbeat with the stall limit;
 * the mutex guards only the stop flag.
 */
#include "engine/platform/services/anr_supervisor.h"

#include "engine/core/log.h"

namespace ks {

ANRSupervisor::~ANRSupervisor() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (watcher.joinable()) watcher.join();
}

void ANRSupervisor::start(double stallSeconds) {
    if (watcher.joinable()) return;
    stallMilliseconds = static_cast<int64_t>(stallSeconds * 1000);
    if (stallMilliseconds < 1) stallMilliseconds = 1;
    // Set before the thread starts; otherwise the first check could measure from zero and report a
    // false stall.
    heartbeat = nowTicks();
    watcher = std::thread([this] { watch(); });
}

void ANRSupervisor::watch() {
    bool reported = false;
    std::unique_lock lock(mutex);
    while (!stopping) {
        // Polls four times per limit: at 5000 ms it looks every 1250 ms, so a stall is normally
        // reported 5000 to 6250 ms in.
        wake.wait_for(lock, std::chrono::milliseconds(std::max<int64_t>(1, stallMilliseconds / 4)));
        if (stopping) break;
        const int64_t stuck = nowTicks() - heartbeat.load();
        if (stuck < stallMilliseconds) {
            reported = false;
            continue;
        }
        if (reported) continue;
        reported = true;
        ++stalls;
        Log::warning("ANRSupervisor: the main thread has not begun a frame for " + std::to_string(stuck) + " ms");
    }
}

#ifndef NDEBUG
void ANRSupervisor::generateANROnMainThreadTEST() {
    std::this_thread::sleep_for(std::chrono::milliseconds(stallMilliseconds * 2));
}
#endif

}  // namespace ks
