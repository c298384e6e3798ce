#pragma once
// BackgroundJob: one piece of blocking work (a download, a folder listing, a decode) on a thread
// of its own, whose result the main thread picks up in a later frame. At most one runs at a
// time; destroying the job asks the work to stop (through the flag it is given) and waits.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace ks {

template <class Result>
class BackgroundJob {
public:
    BackgroundJob() = default;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob() { cancelAndWait(); }

    // Starts the work; false when one is still running or unclaimed.
    bool start(std::function<Result(const std::atomic<bool>& cancel)> work) {
        if (worker.joinable()) return false;
        auto state = std::make_shared<State>();
        shared = state;
        worker = std::thread([state, work = std::move(work)] {
            Result result = work(state->cancel);
            std::lock_guard lock(state->mutex);
            state->result = std::move(result);
        });
        return true;
    }
    // True while work has been started and its result not yet taken.
    bool busy() const { return worker.joinable(); }
    // The result once the work has finished (then the job is free again), else nullopt.
    std::optional<Result> poll() {
        if (!shared) return std::nullopt;
        {
            std::lock_guard lock(shared->mutex);
            if (!shared->result) return std::nullopt;
        }
        worker.join();
        std::optional<Result> result = std::move(shared->result);
        shared.reset();
        return result;
    }
    // Asks the running work to stop and waits for it; its result is dropped.
    void cancelAndWait() {
        if (shared) shared->cancel = true;
        if (worker.joinable()) worker.join();
        shared.reset();
    }

private:
    struct State {
        std::mutex mutex;
        std::optional<Result> result;
        std::atomic<bool> cancel{false};
    };
    std::shared_ptr<State> shared;
    std::thread worker;
};

}  // namespace ks
