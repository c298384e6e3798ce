#pragma once
// CallbackThread: the ad service's own thread. Tasks run on it in the order they were posted;
// the main thread can wait until every task posted so far has run.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ks {

class CallbackThread {
public:
    CallbackThread();
    // Runs the tasks still queued, then joins the thread.
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Queues a task; it runs on the thread soon after.
    void post(std::function<void()> task);
    // Blocks until every task posted before the call has run (returns at once on the thread itself).
    void waitUntilIdle();
    // True when called from the thread.
    bool isCurrentThread() const { return std::this_thread::get_id() == worker.get_id(); }

private:
    void run();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::function<void()>> tasks;
    uint64_t posted = 0;
    uint64_t completed = 0;
    bool stopping = false;
    std::thread worker;
};

}  // namespace ks
