#pragma once
// ReminderNotifications: the local notifications the game schedules (the come-back reminder of
// the consent screen). Each reminder has a fixed id, so scheduling again replaces the last one.
// This keeps what was scheduled for the runner and tests; a desktop without a notification
// service gets one information line and no reminder.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"

namespace ks {

struct ScheduledReminder {
    int id = 0;
    std::string channel;
    std::string title;
    std::string body;
    DateTime fireAt;
};

class ReminderNotifications : public EngineService {
public:
    explicit ReminderNotifications(Engine&) {}
    // Schedules a reminder, replacing the one with the same id.
    void schedule(ScheduledReminder reminder);
    // The reminders waiting to fire, one per id.
    const std::vector<ScheduledReminder>& scheduled() const { return pending; }
    // How many times any reminder was scheduled.
    int scheduleCount() const { return requests; }

private:
    std::vector<ScheduledReminder> pending;
    int requests = 0;
    bool toldNoService = false;
};

}  // namespace ks
