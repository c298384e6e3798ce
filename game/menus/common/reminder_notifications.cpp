/*
 * Keeps a list of reminders in memory, at most one per id.
 */
#include "game/menus/common/reminder_notifications.h"

#include <algorithm>

#include "engine/core/log.h"

namespace ks {

void ReminderNotifications::schedule(ScheduledReminder reminder) {
    ++requests;
    // The old entry is removed before the new one is appended, so a rescheduled reminder moves to
    // the end.
    std::erase_if(pending, [&](const ScheduledReminder& r) { return r.id == reminder.id; });
    pending.push_back(std::move(reminder));
    if (!toldNoService) {
        toldNoService = true;
        Log::info("notifications: no desktop notification service; reminders are kept but not shown");
    }
}

}  // namespace ks
