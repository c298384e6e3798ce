#pragma once
// UiEvent: listeners added from code to a widget event (a click, a value change). Each add
// returns an id that removes exactly that listener; a listener removed while the event runs
// is not called afterwards, and one added while it runs waits for the next time.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ks {

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
public:
    // Adds a listener; returns its id (never 0).
    ListenerId addListener(std::function<void(Args...)> listener) {
        const ListenerId id = nextId++;
        entries.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
        return id;
    }
    // Removes one listener; false when no listener has that id.
    bool removeListener(ListenerId id) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if ((*it)->id == id) {
                (*it)->listener = nullptr;
                entries.erase(it);
                return true;
            }
        return false;
    }
    // Removes every listener.
    void removeAllListeners() {
        for (auto& e : entries) e->listener = nullptr;
        entries.clear();
    }
    // Number of listeners.
    size_t listenerCount() const { return entries.size(); }
    // Calls every listener in the order they were added.
    void invoke(Args... args) const {
        const auto snapshot = entries;
        for (const auto& e : snapshot)
            if (e->listener) e->listener(args...);
    }

private:
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> listener;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    ListenerId nextId = 1;
};

}  // namespace ks
