#pragma once
// ANRSupervisor: the main-thread watchdog. Once started, a thread of its own checks that frames
// keep beginning; when the main thread has not begun one for `stallSeconds` it logs a warning
// (once per stall) with how long it has been stuck. It never stops or kills anything: a stall is
// reported so that it can be found, nothing more.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"

namespace ks {

class ANRSupervisor : public EngineService {
public:
    explicit ANRSupervisor(Engine&) {}
    ~ANRSupervisor() override;

    // Starts watching (once; later calls do nothing).
    void start(double stallSeconds = 5.0);
    // True once started.
    bool running() const { return watcher.joinable(); }
    // How many stalls have been reported.
    int stallsReported() const { return stalls.load(); }
    // Marks the main thread alive.
    void beginFrame() override { heartbeat = nowTicks(); }
#ifndef NDEBUG
    // Debug builds only: blocks the main thread past the stall limit so the report can be seen.
    void generateANROnMainThreadTEST();
#endif

private:
    static int64_t nowTicks() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void watch();

    std::atomic<int64_t> heartbeat{0};
    std::atomic<int> stalls{0};
    int64_t stallMilliseconds = 5000;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread watcher;
};

}  // namespace ks
