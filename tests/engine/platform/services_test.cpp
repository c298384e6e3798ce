/*
 * Tests the platform services for opening web addresses, local reminders and keeping the screen
 * awake, first by themselves and then through Device. The engine fixtures run headless, where
 * recording doubles take the place of the browser and the desktop's reminders. The real opener is
 * tried against a script placed first on PATH, and the desktop reminders with no session bus to
 * reach. Environment changes last for one scope, and the reminder tests move time by setting a
 * manual clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/services/local_notifications.h"
#include "engine/platform/services/screen_awake.h"
#include "engine/platform/services/url_opener.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable. The old value is copied at once because setenv may
    // invalidate the pointer getenv returned; name is kept as a pointer, so it has to outlive the
    // object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) before = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (before) setenv(name, before->c_str(), 1);
        else unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> before;
};

// --- UrlOpener

TEST(UrlOpenerTest, OnlyHttpsAddressesWithAHostAndNothingUnprintableAreAccepted) {
    const std::pair<std::string, bool> cases[] = {
        {"https://example.org/app?id=1&x=2", true},
        {"HTTPS://Example.org/", true},
        {"https://example.org/a%20b", true},
        {"http://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--version", false},
        {"https://example.org/\t", false},
        {std::string("https://example.org/\x7f"), false},
        {" https://example.org/", false},
        {"https://" + std::string(3000, 'a'), false},
    };
    for (const auto& [address, accepted] : cases) {
        SCOPED_TRACE(address);
        std::string reason;
        EXPECT_EQ(UrlOpener::acceptable(address, reason), accepted);
        // The reason doubles as the refusal's signal: empty exactly when the address is accepted.
        EXPECT_EQ(reason.empty(), accepted) << "a refusal says why";
    }
}

class UrlOpenerEngineTest : public EngineFixture {};

TEST_F(UrlOpenerEngineTest, HeadlessRunsGetTheRecordingDoubleWhichOpensOnlyAcceptedAddresses) {
    UrlOpener& opener = urlOpener(*engine);
    auto* recording = dynamic_cast<RecordingUrlOpener*>(&opener);
    ASSERT_NE(recording, nullptr) << "a headless engine never starts a browser";
    EXPECT_EQ(&urlOpener(*engine), &opener) << "one opener per engine";
    EXPECT_TRUE(opener.open("https://example.org/privacy"));
    EXPECT_FALSE(opener.open("http://example.org/privacy"));
    EXPECT_EQ(recording->opened, (std::vector<std::string>{"https://example.org/privacy"}));
    ASSERT_EQ(log->warnings().size(), 1u);
    EXPECT_NE(log->warnings()[0].find("only https://"), std::string::npos);
}

// The real opener with a stand-in `xdg-open` first on PATH that writes out the arguments it got.
class SystemUrlOpenerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder = fs::temp_directory_path() / ("ks-url-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        out = folder / "args";
        std::ofstream script(folder / "xdg-open");
        // The script prints one argument per line into a .tmp file and then renames it.
        // arguments() waits for the final name to exist, so it can't read a half-written list.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string() << ".tmp\"\nmv \""
               << out.string() << ".tmp\" \"" << out.string() << "\"\n";
        // Closed before use: the text has to be flushed, and Linux refuses to execute a file still
        // open for writing.
        script.close();
        fs::permissions(folder / "xdg-open", fs::perms::owner_all);
        // The script's folder goes first so that its xdg-open wins; /usr/bin and /bin stay because
        // the script itself calls mv.
        path.emplace("PATH", (folder.string() + ":/usr/bin:/bin").c_str());
    }
    void TearDown() override {
        path.reset();
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }
    // Waits (bounded) until the stand-in has written its arguments.
    std::vector<std::string> arguments() {
        // At most 500 waits of 10 ms, about five seconds; on a timeout the list comes back empty.
        for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path folder, out;
    std::optional<ScopedEnv> path;
};

TEST_F(SystemUrlOpenerTest, TheAddressReachesXdgOpenAsOneArgumentUntouchedByAnyShell) {
    SystemUrlOpener opener(*engine);
    // Shell syntax in a (valid) address is just characters: nothing may run it.
    const std::string address = "https://example.org/?q=$(touch${IFS}" + (folder / "ran").string() + ")&a=`id`;b|c";
    ASSERT_TRUE(opener.open(address));
    EXPECT_EQ(arguments(), (std::vector<std::string>{address}));
    // A shell would expand ${IFS} to white space and run touch, creating this file.
    EXPECT_FALSE(fs::exists(folder / "ran"));
    // The finished child is reaped, not left as a zombie.
    size_t running = 1;
    // reapFinished returns how many children are still running, so the loop polls until it gives
    // 0, for about five seconds at most.
    for (int i = 0; i < 500 && running > 0; ++i) {
        running = opener.reapFinished();
        if (running) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(running, 0u);
}

TEST_F(SystemUrlOpenerTest, ARefusedAddressStartsNothing) {
    SystemUrlOpener opener(*engine);
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_EQ(opener.reapFinished(), 0u);
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(SystemUrlOpenerTest, AMissingXdgOpenIsAWarningNotACrash) {
    // PATH is narrowed to the scratch folder before the script is deleted, so a real xdg-open in
    // /usr/bin can't be found either. On leaving, the fixture's PATH comes back.
    ScopedEnv empty("PATH", folder.string().c_str());
    fs::remove(folder / "xdg-open");
    SystemUrlOpener opener(*engine);
    EXPECT_FALSE(opener.open("https://example.org/"));
    EXPECT_TRUE(log->contains("cannot start xdg-open"));
}

// --- LocalNotifications

class NotificationsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        clock = std::make_shared<ManualClock>(*DateTime::fromCivil(2026, 12, 25, 12, 0, 0));
        EngineConfig config = testConfig();
        config.clock = clock;
        // The manual clock is handed over in the configuration, so the engine made by the base
        // SetUp is replaced by one that reads it.
        recreate(config);
    }
    // Counts from the clock's present time, not from the start: after setUtc(inSeconds(3599)),
    // inSeconds(1) is 3600 seconds after noon.
    DateTime inSeconds(double s) const { return clock->utcNow().addSeconds(s); }
    std::shared_ptr<ManualClock> clock;
};

TEST_F(NotificationsTest, TheSameIdReplacesThePendingReminderAndItArrivesOnlyWhenDue) {
    auto* reminders = dynamic_cast<RecordingNotifications*>(&localNotifications(*engine));
    ASSERT_NE(reminders, nullptr) << "headless runs record reminders";
    reminders->schedule("First", "one", inSeconds(3600), "1111", 7);
    reminders->schedule("Second", "two", inSeconds(3600), "1111", 7);
    reminders->schedule("Other", "three", inSeconds(7200), "1111", 8);
    ASSERT_EQ(reminders->pending().size(), 2u);
    EXPECT_EQ(reminders->pending()[0].title, "Second");
    stepFrames(1);
    EXPECT_TRUE(reminders->delivered.empty());
    clock->setUtc(inSeconds(3599));
    stepFrames(1);
    EXPECT_TRUE(reminders->delivered.empty()) << "a second early";
    clock->setUtc(inSeconds(1));
    // Two frames, so that a reminder left in the list after delivery would arrive again and be
    // counted.
    stepFrames(2);
    ASSERT_EQ(reminders->delivered.size(), 1u) << "delivered once";
    EXPECT_EQ(reminders->delivered[0].title, "Second");
    EXPECT_EQ(reminders->delivered[0].channel, "1111");
    EXPECT_TRUE(reminders->cancel(8));
    EXPECT_FALSE(reminders->cancel(8));
    // Now 10800 seconds after the start, well past the 7200 at which reminder 8 was due.
    clock->setUtc(inSeconds(7200));
    stepFrames(1);
    EXPECT_EQ(reminders->delivered.size(), 1u) << "a cancelled reminder never arrives";
}

TEST_F(NotificationsTest, WithoutASessionBusTheDesktopSkipsEveryReminderAfterOneInfoLine) {
    // Both ways to a bus are closed: the address variable is unset, and the runtime folder, where
    // a bus socket may otherwise be found, is set to a path that does not exist.
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    ScopedEnv runtime("XDG_RUNTIME_DIR", "/nonexistent-ks-runtime");
    auto& desktop = static_cast<DesktopNotifications&>(
        engine->installService<LocalNotifications>(std::make_unique<DesktopNotifications>(*engine)));
    // One second in the past, so the reminder is due on the very next frame.
    desktop.schedule("A", "a", inSeconds(-1), "1111", 1);
    desktop.schedule("B", "b", inSeconds(-1), "1111", 2);
    stepFrames(1);
    desktop.schedule("C", "c", inSeconds(-1), "1111", 3);
    stepFrames(1);
    EXPECT_TRUE(desktop.pending().empty()) << "skipped, not kept forever";
    int lines = 0;
    for (const std::string& line : log->infos())
        if (line.find("LocalNotifications:") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log->warnings().empty());
}

// The game reaches both through Device: one rule for addresses, one switch for the screen.
class DeviceServicesTest : public EngineFixture {};

TEST_F(DeviceServicesTest, DeviceOpensAndKeepsAwakeThroughTheServices) {
    Device& device = engine->service<Device>();
    EXPECT_FALSE(device.openUrl("http://example.org/")) << "plain http is refused as well";
    EXPECT_TRUE(device.openUrl("https://example.org/"));
    EXPECT_EQ(device.openedUrls(), (std::vector<std::string>{"https://example.org/"}));
    EXPECT_EQ(static_cast<RecordingUrlOpener&>(urlOpener(*engine)).opened, device.openedUrls());
    // Allowing sleep is the opposite of keeping awake, so false here must turn keptAwake on.
    device.setScreenSleepAllowed(false);
    EXPECT_TRUE(screenAwake(*engine).keptAwake());
    device.setScreenSleepAllowed(true);
    EXPECT_FALSE(screenAwake(*engine).keptAwake());
}

}  // namespace
}  // namespace ks::test
