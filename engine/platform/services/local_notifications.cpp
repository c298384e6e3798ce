/*
 * Holds reminders in a list and, at the start of each frame, hands the due ones to the subclass's
 * `deliver`. The desktop subclass connects to the notification service only when its first
 * reminder is due. From then on it is either ready or unavailable, and unavailable is final for
 * that object.
 */
#include "engine/platform/services/local_notifications.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"

#ifdef KS_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace ks {

// The old reminder is erased and the new one appended, so a replacement moves to the end of the
// pending order.
void LocalNotifications::schedule(std::string title, std::string text, DateTime fireAt, std::string channel, int id) {
    ++requests;
    cancel(id);
    waiting.push_back({std::move(title), std::move(text), fireAt, std::move(channel), id});
}

bool LocalNotifications::cancel(int id) {
    return std::erase_if(waiting, [id](const LocalNotification& n) { return n.id == id; }) > 0;
}

void LocalNotifications::beginFrame() {
    if (waiting.empty()) return;
    // One reading of the clock serves both passes. At 10:02 a reminder for 10:00 is taken and one
    // for 10:05 stays.
    const DateTime now = engine.clock().utcNow();
    if (std::none_of(waiting.begin(), waiting.end(), [now](const LocalNotification& n) { return n.fireAt <= now; }))
        return;
    // Taken out before delivery, so a delivery that schedules again is kept for later.
    std::vector<LocalNotification> due;
    std::erase_if(waiting, [&](LocalNotification& n) {
        if (n.fireAt > now) return false;
        due.push_back(std::move(n));
        return true;
    });
    for (const LocalNotification& n : due) deliver(n);
}

// --- the desktop's

namespace {
// A session bus to talk to: the address D-Bus publishes, or the usual socket of the session.
bool sessionBusPresent() {
    // A variable that is set but empty counts as absent, and the socket is tried instead.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}
}  // namespace

DesktopNotifications::~DesktopNotifications() {
#ifdef KS_HAVE_LIBNOTIFY
    if (state == State::Ready) notify_uninit();
#endif
}

void DesktopNotifications::skip(const std::string& why) {
    state = State::Unavailable;
    Log::info("LocalNotifications: " + why + "; reminders are skipped");
}

void DesktopNotifications::deliver(const LocalNotification& notification) {
    if (state == State::Unavailable) return;
#ifdef KS_HAVE_LIBNOTIFY
    // The bus is looked for before libnotify is initialised, so a session without one ends here
    // with a clear message.
    if (state == State::Unknown) {
        if (!sessionBusPresent()) return skip("no desktop session bus");
        if (!notify_init("Kickstand")) return skip("the notification service cannot be reached");
        state = State::Ready;
    }
    NotifyNotification* shown = notify_notification_new(notification.title.c_str(), notification.text.c_str(), nullptr);
    // Drops just this reminder; the state stays Ready and later ones are still tried.
    if (!shown) return;
    notify_notification_set_category(shown, ("x-kickstand.channel-" + notification.channel).c_str());
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
        // The text is copied out before the error that owns it is freed.
        const std::string message = error && error->message ? error->message : "unknown error";
        if (error) g_error_free(error);
        g_object_unref(G_OBJECT(shown));
        return skip("no notification service (" + message + ")");
    }
    g_object_unref(G_OBJECT(shown));
#else
    (void)notification;
    skip("built without libnotify");
#endif
}

LocalNotifications& localNotifications(Engine& engine) {
    if (LocalNotifications* installed = engine.findService<LocalNotifications>()) return *installed;
    if (engine.headless())
        return engine.installService<LocalNotifications>(std::make_unique<RecordingNotifications>(engine));
    return engine.installService<LocalNotifications>(std::make_unique<DesktopNotifications>(engine));
}

}  // namespace ks
