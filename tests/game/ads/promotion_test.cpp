// The other-games promotion end to end: the archive fetched from a loopback server, unpacked
// into the cache, picked and shown on the button, refreshed weekly, and the failures that must
// leave the game (and the last good cache) as they were.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "engine/platform/services/url_opener.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/foundation/settings_keys.h"
#include "game/promo/cp_plugin.h"
#include "game/promo/cp_plugin_initializer.h"
#include "game/promo/cross_promotion_controller.h"
#include "game/promo/store_address.h"
#include "game/promo/update_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_archives.h"

namespace ks::test {
namespace {

namespace fs = std::filesystem;

// Gives each test its own data folder and loopback server. Settings and cache live in that folder
// and so survive restart, which replaces the engine; pointers to objects of the old engine must
// not be used after it.
class PromotionTest : public EngineFixture {
protected:
    PromotionTest() {
        // The process id and this object's address keep the folders of tests running at the same
        // time apart.
        dataRoot = fs::temp_directory_path() / ("ks-promotion-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(dataRoot);
        restart();
    }
    ~PromotionTest() override {
        // The engine keeps its settings and cache in the folder, so it has to be gone before the
        // folder is removed.
        engine.reset();
        // With an error code remove_all reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        fs::remove_all(dataRoot, ec);
    }
    // A fresh process on the same data folder.
    void restart() {
        EngineConfig config = testConfig();
        config.storeFile = dataRoot / "settings.db";
        recreate(config);
        // Belongs to the engine just created, so it has to be set again after every restart and
        // before the first download starts.
        engine->service<RunnerContext>().promoServer = server.base() + "/";
        opener = &static_cast<RecordingUrlOpener&>(
            engine->installService<UrlOpener>(std::make_unique<RecordingUrlOpener>(*engine)));
    }
    CPPluginInitializer& makeInitializer() {
        SceneObject& keeper = engine->createObject("CPPluginInitializer");
        // Put on the same object and added first, so that it is already there when the initializer
        // arrives.
        keeper.addComponent<UpdateManager>();
        return *keeper.addComponent<CPPluginInitializer>();
    }
    // The menu's button: the plug-in on one object, the button (hidden until ready) on another.
    CPPlugin& makeButton() {
        SceneObject& button = engine->createObject("OtherGames");
        button.addComponent<UiRect>();
        image = button.addComponent<UiImage>();
        SceneObject& holder = engine->createObject("CPPlugin");
        // Kept inactive while its fields are filled in, so that the plug-in does not start before
        // it knows its button and picture.
        holder.setActive(false);
        CPPlugin& plugin = *holder.addComponent<CPPlugin>();
        plugin.adButton = &button;
        plugin.adImage = image;
        holder.setActive(true);
        SceneObject& panel = engine->createObject("Home");
        panel.addComponent<CrossPromotionController>();
        return plugin;
    }
    // Steps frames (sleeping a little, as the work runs on other threads) until `done` or 10 s.
    template <class Predicate>
    bool stepUntil(Predicate done) {
        // Measured in real time, because the server and the download threads do not follow the
        // stepped frames.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    fs::path cache() const { return dataRoot / "CP Plugin"; }
    std::vector<std::string> cached() const {
        std::vector<std::string> names;
        // The iterator throws when the folder does not exist, so call this only once an archive
        // has been installed. It gives no fixed order, hence the sort.
        for (const auto& entry : fs::directory_iterator(cache())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Names beginning with settings.db are left out, which covers the store and any companion
    // files of the same prefix. Whatever remains beside the cache folder is something a download
    // left behind.
    std::vector<std::string> dataFolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataRoot))
            if (entry.path().filename().string().rfind("settings.db", 0) != 0)
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Called again within a test to change what the next download receives.
    void serve(LoopbackHttpServer::Route route) { server.route("/example.kickstand.game.zip", std::move(route)); }

    // Members are built before the constructor's body runs, so the server already has an address
    // when restart asks for it.
    LoopbackHttpServer server;
    fs::path dataRoot;
    RecordingUrlOpener* opener = nullptr;
    // Null until makeButton has run, and replaced by each further call.
    UiImage* image = nullptr;
};

// The three pictures and the archive itself, in the sorted order that cached() returns.
const std::vector<std::string> kGoodCache = {"example.game.one.png", "example.game.three.png", "example.game.two.png",
                                             "example.kickstand.game.zip"};

// Follows one good download all the way: the initializer fetches and unpacks the archive, the
// plug-in lists the pictures, picks one and shows the button, and a press opens the store page
// named by the picture's file.
TEST_F(PromotionTest, AGoodArchiveInstallsShowsAndOpensItsStorePage) {
    serve({200, goodArchive()});
    CPPluginInitializer& initializer = makeInitializer();
    CPPlugin& plugin = makeButton();
    ASSERT_TRUE(stepUntil([&] { return plugin.filesLoadedAndReady && plugin.adButton->activeSelf(); }));
    EXPECT_TRUE(initializer.downloadedSuccessfully);
    EXPECT_EQ(cached(), kGoodCache);
    EXPECT_EQ(dataFolderEntries(), std::vector<std::string>{"CP Plugin"});
    // Sorted names, shown in turn from a fresh install: index 1 first.
    EXPECT_EQ(plugin.fileNames, (std::vector<std::string>{"example.game.one.png", "example.game.three.png",
                                                          "example.game.two.png"}));
    EXPECT_EQ(plugin.random, 1);
    ASSERT_TRUE(image->spriteImage);
    EXPECT_EQ(image->spriteImage->width, 64);
    plugin.OpenURL();
    // Index 1 in the sorted list is example.game.three.png; without its extension the name becomes
    // the id in the address.
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://kickstand.example/store/details?id=example.game.three"});
}

// The index moves on before a picture is shown and is remembered between visits. With three
// pictures a fresh install therefore gives 1, 2, then 3 wrapped to 0, then 1 again.
TEST_F(PromotionTest, SuccessiveMenuVisitsRotateThePictures) {
    serve({200, goodArchive()});
    makeInitializer();
    std::vector<int> shown;
    for (int visit = 0; visit < 4; ++visit) {
        CPPlugin& plugin = makeButton();
        ASSERT_TRUE(stepUntil([&] { return plugin.filesLoadedAndReady; }));
        shown.push_back(plugin.random);
        // Removed at once, so that the next visit does not find a second object of the same name.
        for (const char* name : {"CPPlugin", "OtherGames", "Home"}) engine->destroyImmediate(*engine->findByPath(name));
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
}

// Installs a good archive once and then serves one bad answer after another. Each has to be
// refused for its own reason and lead to another try, while the files from the first download stay
// exactly as they were.
TEST_F(PromotionTest, FailedRefreshesKeepTheLastGoodCache) {
    serve({200, goodArchive()});
    CPPluginInitializer& initializer = makeInitializer();
    ASSERT_TRUE(stepUntil([&] { return initializer.downloadedSuccessfully; }));
    ASSERT_EQ(cached(), kGoodCache);

    const std::string picture = pictureBytes(8, 8, 1, 2, 3);
    std::vector<ArchiveEntry> many;
    // Each picture is valid by itself, so the number of entries is the only thing wrong with this
    // archive.
    for (int k = 0; k < 65; ++k) many.push_back({"a.n" + std::to_string(k) + ".png", picture});
    // `logged` is a piece of the message that gives the reason, so a case refused for a different
    // reason fails the test.
    struct Case {
        const char* label;
        LoopbackHttpServer::Route route;
        const char* logged;
    };
    // The two size cases differ. The bomb unpacks to 6 MiB of one repeated byte and is refused for
    // its ratio to the compressed size; the huge entry has 9 MiB and is refused for its plain
    // size.
    const Case cases[] = {
        {"truncated", {200, goodArchive(), LoopbackHttpServer::Behaviour::Truncate}, "download failed"},
        {"server error", {500, "oops"}, "download failed"},
        {"traversal", {200, buildArchive({{"../../escaped.png", picture}})}, "\"..\""},
        {"absolute path", {200, buildArchive({{"/tmp/escaped.png", picture}})}, "absolute"},
        {"symbolic link", {200, buildArchive({{"link.png", "/etc/passwd", true}})}, "symbolic link"},
        {"bomb", {200, buildArchive({{"bomb.png", std::string(6 << 20, '\0')}})}, "compressed size"},
        {"too many entries", {200, buildArchive(many)}, "entries"},
        {"huge entry", {200, buildArchive({{"huge.png", std::string(9 << 20, 'x'), false, false, true}})}, "at most"},
        {"not an archive", {200, "garbage"}, "not a readable archive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        serve(c.route);
        // Emptied so that the retry message awaited below can only come from this round.
        log->clear();
        // Whatever its name suggests, the old files must still be in place after the new download
        // has failed.
        initializer.DeleteAndRedownload();
        ASSERT_TRUE(stepUntil([&] { return log->contains("trying again"); }));
        EXPECT_TRUE(log->contains(c.logged));
        EXPECT_EQ(cached(), kGoodCache);
        EXPECT_EQ(dataFolderEntries(), std::vector<std::string>{"CP Plugin"});
    }
    // Two levels up from the cache folder is the parent of the data folder, where the traversal
    // entry would have landed.
    EXPECT_FALSE(fs::exists(dataRoot / ".." / "escaped.png"));
}

TEST_F(PromotionTest, AStallingServerTimesOutAndTheGameGoesOn) {
    serve({200, "x", LoopbackHttpServer::Behaviour::Stall});
    CPPluginInitializer& initializer = makeInitializer();
    // Cut to 400 ms and set before any frame is stepped, so that the very first download already
    // uses it.
    HttpDownloadLimits quick;
    quick.totalTimeoutMs = 400;
    initializer.setDownloadLimits(quick);
    CPPlugin& plugin = makeButton();
    const uint64_t framesBefore = engine->time().frameCount();
    ASSERT_TRUE(stepUntil([&] { return log->contains("timed out"); }));
    EXPECT_TRUE(log->contains("trying again in 60 s"));
    // The frames went on while the transfer waited (at 2 ms a frame, 400 ms is far more than 20).
    EXPECT_GT(engine->time().frameCount() - framesBefore, 20u);
    EXPECT_FALSE(plugin.adButton->activeSelf());

    // Closing the game while a transfer hangs does not wait for its time-out.
    initializer.setDownloadLimits({});
    // The default limits are back, so a quick close cannot be put down to the short time-out.
    // Waiting for the request count to rise makes sure that a transfer is under way when the
    // engine goes.
    const int asked = server.requests();
    initializer.DeleteAndRedownload();
    ASSERT_TRUE(stepUntil([&] { return server.requests() > asked; }));
    const auto closing = std::chrono::steady_clock::now();
    engine.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(3));
}

TEST_F(PromotionTest, WithoutANetworkTheButtonNeverShows) {
    // Built by hand and not with restart, which would point the game at the loopback server.
    EngineConfig config = testConfig();
    config.storeFile = dataRoot / "settings.db";
    recreate(config);
    // Nothing is expected to listen on port 1, so the connection fails at once without leaving the
    // machine.
    engine->service<RunnerContext>().promoServer = "http://127.0.0.1:1/";
    CPPluginInitializer& initializer = makeInitializer();
    CPPlugin& plugin = makeButton();
    ASSERT_TRUE(stepUntil([&] { return log->contains("trying again in 60 s"); }));
    // Some more frames, in which a button shown by mistake would have time to appear.
    stepFrames(30);
    EXPECT_FALSE(initializer.downloadedSuccessfully);
    EXPECT_FALSE(plugin.adButton->activeSelf());
}

// Only the day of the month is stored, so a stored day later than today's must belong to the month
// before, whose length is then added. From 26 March to 2 April that gives 2 + 31 - 26 = 7 days,
// and a refresh is due from 7 on. The stored day moves only with a refresh or the first check; if
// it moved every time, the week would never fill up.
TEST(WeeklyRefresh, AcrossMonthEnds) {
    struct Case {
        int day, month, year;
        bool checkedBefore;
        int stored;
        bool refresh;
        int storedAfter;
    };
    // The year decides the length of February: 5 + 28 - 27 = 6 days in 2026, but 5 + 29 - 27 = 7
    // in 2028. In January the month before is December: 3 + 31 - 27 = 7.
    const Case cases[] = {
        {5, 3, 2026, false, 0, false, 5},    // the first check only remembers the day
        {20, 3, 2026, true, 13, true, 20},   // a week
        {19, 3, 2026, true, 13, false, 13},  // six days
        {13, 3, 2026, true, 13, false, 13},  // the same day
        {1, 4, 2026, true, 26, false, 26},   // 26 March -> 1 April: 6 days
        {2, 4, 2026, true, 26, true, 2},     // 7 days: before the mend no refresh ever came
        {1, 2, 2026, true, 31, false, 31},   // 31 January -> 1 February
        {6, 2, 2026, true, 31, false, 31},
        {7, 2, 2026, true, 31, true, 7},
        {5, 3, 2026, true, 27, false, 27},   // 27 February 2026 (28 days) -> 5 March: 6 days
        {5, 3, 2028, true, 27, true, 5},     // a leap February: 7 days
        {3, 1, 2027, true, 27, true, 3},     // 27 December -> 3 January
        {9, 3, 2026, true, 0, true, 9},      // stored 0 after an old month-end reset
        {9, 3, 2026, true, -4, true, 9},     // a broken stored day refreshes soon
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.day) + "/" + std::to_string(c.month));
        const WeeklyRefresh result = checkWeeklyRefresh(c.day, c.month, c.year, c.checkedBefore, c.stored);
        EXPECT_EQ(result.refresh, c.refresh);
        EXPECT_EQ(result.storedDay, c.storedAfter);
    }
}

TEST(PromotionPictures, NextIndexAndStorePages) {
    // In turn, the index goes up by one and wraps at the count: 0 gives 1, and 2 gives 3, which is
    // 0 again.
    EXPECT_EQ(nextPromotionIndex(true, 0, 0, 3), 1);
    EXPECT_EQ(nextPromotionIndex(true, 2, 0, 3), 0);
    EXPECT_EQ(nextPromotionIndex(true, -7, 0, 3), 1);  // a negative stored index reads as 0
    // A stored index past the end starts over at 0. A plain remainder would give (99 + 1) % 3 = 1
    // here.
    EXPECT_EQ(nextPromotionIndex(true, 99, 0, 3), 0);
    // Out of turn, the fraction is scaled by the count and cut down: 0.999 * 3 = 2.997 gives 2,
    // the last picture.
    EXPECT_EQ(nextPromotionIndex(false, 0, 0.999, 3), 2);
    // With no pictures the result is still 0, which is no valid index, so a caller has to check
    // for an empty list itself.
    EXPECT_EQ(nextPromotionIndex(true, 0, 0, 0), 0);

    struct Case {
        const char* prefix;
        const char* file;
        const char* address;  // "" when refused
    };
    // One extension is removed, and what is left must be at least two parts joined by dots. Empty
    // parts, a leading digit and characters such as & / % are refused, so that a downloaded file
    // name cannot change the rest of the address. The prefix has to be https.
    const Case cases[] = {
        {"https://s.example/?id=", "x.y.z.png", "https://s.example/?id=x.y.z"},
        {"https://s.example/?id=", "x.y.z.jpg", "https://s.example/?id=x.y.z"},
        {"https://s.example/?id=", "a.png.png", "https://s.example/?id=a.png"},
        {"https://s.example/?id=", "com.game_2.png", "https://s.example/?id=com.game_2"},
        {"https://s.example/?id=", "single.png", ""},
        {"https://s.example/?id=", "a.b&c=d.png", ""},
        {"https://s.example/?id=", "a..b.png", ""},
        {"https://s.example/?id=", "1a.b.png", ""},
        {"https://s.example/?id=", "a.b/../c.png", ""},
        {"https://s.example/?id=", "a.b%2F.png", ""},
        {"http://s.example/?id=", "x.y.png", ""},
        {"javascript:", "x.y.png", ""},
    };
    for (const Case& c : cases) {
        std::string reason;
        const auto address = storePageAddress(c.prefix, c.file, reason);
        EXPECT_EQ(address.value_or(""), c.address) << c.file;
    }
}

}  // namespace
}  // namespace ks::test
