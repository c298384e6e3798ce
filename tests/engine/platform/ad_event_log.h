#pragma once
// AdEventLog: a listener for ad-service tests that keeps every event with the thread it came on.
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/ads/ad_service.h"

namespace ks::test {

class AdEventLog {
public:
    struct Entry {
        AdEvent event;
        std::thread::id thread;
    };

    // Starts listening to the service.
    explicit AdEventLog(AdService& service) {
        service.addListener([this](const AdEvent& event) {
            std::lock_guard lock(mutex);
            entries.push_back({event, std::this_thread::get_id()});
        });
    }
    // Every event so far.
    std::vector<Entry> all() const {
        std::lock_guard lock(mutex);
        return entries;
    }
    // The kinds of the events so far, in order.
    std::vector<AdEventKind> kinds() const {
        std::vector<AdEventKind> out;
        for (const auto& entry : all()) out.push_back(entry.event.kind);
        return out;
    }
    // Number of events of a kind.
    int count(AdEventKind kind) const {
        int n = 0;
        for (const auto& entry : all()) n += entry.event.kind == kind;
        return n;
    }
    // Forgets the events so far.
    void clear() {
        std::lock_guard lock(mutex);
        entries.clear();
    }

private:
    mutable std::mutex mutex;
    std::vector<Entry> entries;
};

}  // namespace ks::test
