#pragma once
// LocalNotifications: reminders the game schedules for later ("come back and ride"). Each has a
// fixed id, so scheduling again under the same id replaces the pending one (the game schedules
// one at every start). A pending reminder is held in the process and delivered when its time
// comes while the game runs; the desktop one shows it through the session's notification
// service and, when there is none (no D-Bus session, as in CI), skips every reminder after one
// information line. The recording double keeps what was delivered, for tests and headless runs.
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"

namespace ks {

struct LocalNotification {
    std::string title;
    std::string text;
    DateTime fireAt;  // UTC
    std::string channel;
    int id = 0;
};

class LocalNotifications : public EngineService {
public:
    explicit LocalNotifications(Engine& engine) : engine(engine) {}
    // Schedules a reminder, replacing any pending one with the same id.
    void schedule(std::string title, std::string text, DateTime fireAt, std::string channel, int id);
    // Drops the pending reminder with that id; false when there was none.
    bool cancel(int id);
    // The reminders not yet delivered, in the order they were scheduled.
    const std::vector<LocalNotification>& pending() const { return waiting; }
    // How many times a reminder was scheduled (replacements included).
    int scheduleCount() const { return requests; }
    // Delivers the reminders whose time has come (by the engine's clock).
    void beginFrame() override;

protected:
    // Shows one reminder now.
    virtual void deliver(const LocalNotification& notification) = 0;

private:
    Engine& engine;
    std::vector<LocalNotification> waiting;
    int requests = 0;
};

// Through libnotify when the build has it and the session has a notification service.
class DesktopNotifications : public LocalNotifications {
public:
    explicit DesktopNotifications(Engine& engine) : LocalNotifications(engine) {}
    ~DesktopNotifications() override;

protected:
    void deliver(const LocalNotification& notification) override;

private:
    enum class State { Unknown, Ready, Unavailable };
    void skip(const std::string& why);
    State state = State::Unknown;
};

class RecordingNotifications : public LocalNotifications {
public:
    explicit RecordingNotifications(Engine& engine) : LocalNotifications(engine) {}
    std::vector<LocalNotification> delivered;

protected:
    void deliver(const LocalNotification& notification) override { delivered.push_back(notification); }
};

// The engine's one: the installed one, else the recording double when headless, else the
// desktop's.
LocalNotifications& localNotifications(Engine& engine);

}  // namespace ks
