/*
 * Runs posted tasks one at a time on a worker thread, and counts posted and completed tasks so
 * that waitUntilIdle knows when its share is done.
 */
#include "engine/platform/ads/callback_thread.h"

namespace ks {

// worker is the last member declared, so the mutex and the queue exist before run starts.
CallbackThread::CallbackThread() : worker([this] { run(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void CallbackThread::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
        ++posted;
    }
    wake.notify_one();
}

void CallbackThread::waitUntilIdle() {
    // A task waiting for itself would never finish, because completed rises after the task
    // returns.
    if (isCurrentThread()) return;
    std::unique_lock lock(mutex);
    const uint64_t target = posted;
    finished.wait(lock, [&] { return completed >= target; });
}

void CallbackThread::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || !tasks.empty(); });
        // An empty queue here means stopping is set, so tasks still queued at destruction run
        // before the thread ends.
        if (tasks.empty()) return;
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
        ++completed;
        finished.notify_all();
    }
}

}  // namespace ks
