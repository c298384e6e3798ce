/*
 * Checks how AdSettings takes values from two sources, a comma-separated override text and a JSON
 * section, and how the settings file is read. A bad entry costs one warning and leaves its field
 * at the default while the other entries still count. LogCapture is created before the settings
 * are read in every test so that it sees those warnings.
 */
#include <gtest/gtest.h>

#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/platform/ads/ad_settings.h"

namespace ks {
namespace {

TEST(AdSettings, RunnerOverridesChangeOnlyWhatTheyName) {
    struct Case {
        const char* text;
        double fill, delay, show;
        bool closeEarly;
        int warnings;
    };
    const Case cases[] = {
        {"fill=1,delay=0.5", 1, 0.5, 5, true, 0},
        {" fill = 0.25 , show=2,close=0", 0.25, 2, 2, false, 0},
        {"fill=2", 0.9, 2, 5, true, 1},            // out of range
        {"delay=-1,fill=0", 0, 2, 5, true, 1},     // negative delay refused, fill still read
        {"colour=3,fill=abc,delay", 0.9, 2, 5, true, 3},
        {"", 0.9, 2, 5, true, 0},
    };
    // Settings are built anew for each case, so a field the text leaves out must show its default:
    // fill 0.9, delay 2, show 5, closing early allowed.
    for (const Case& c : cases) {
        LogCapture log;
        AdSettings settings;
        settings.applyOverrides(c.text);
        EXPECT_DOUBLE_EQ(settings.fillRate, c.fill) << c.text;
        EXPECT_DOUBLE_EQ(settings.loadDelay, c.delay) << c.text;
        EXPECT_DOUBLE_EQ(settings.showSeconds, c.show) << c.text;
        EXPECT_EQ(settings.closeEarly, c.closeEarly) << c.text;
        EXPECT_EQ(static_cast<int>(log.warnings().size()), c.warnings) << c.text;
    }
}

TEST(AdSettings, FileSectionKeepsDefaultsForBrokenEntries) {
    LogCapture log;
    AdSettings settings;
    settings.read(nlohmann::json::parse(R"({"fill": "all", "loadDelay": 0.1, "closeEarly": 1, "showSeconds": 3})"),
                  "ads.json: /service");
    EXPECT_DOUBLE_EQ(settings.fillRate, 0.9);
    EXPECT_DOUBLE_EQ(settings.loadDelay, 0.1);
    EXPECT_DOUBLE_EQ(settings.showSeconds, 3);
    EXPECT_TRUE(settings.closeEarly);
    // The text for fill and the number for closeEarly have the wrong type, giving two warnings;
    // the warning text joins the section's path and the key.
    ASSERT_EQ(log.warnings().size(), 2u);
    EXPECT_NE(log.warnings()[0].find("ads.json: /service/fill"), std::string::npos);
}

TEST(AdSettings, TheGamesSettingsFileReadsCleanly) {
    LogCapture log;
    const AdSettings settings = readAdSettingsFile(Content::defaultRoot() / "settings" / "ads.json");
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_GT(settings.fillRate, 0);
    EXPECT_GT(settings.showSeconds, 0);
}

TEST(AdSettings, AMissingFileFallsBackToDefaultsWithAWarning) {
    LogCapture log;
    const AdSettings settings = readAdSettingsFile("/nonexistent/ads.json");
    EXPECT_DOUBLE_EQ(settings.fillRate, AdSettings{}.fillRate);
    EXPECT_EQ(log.warnings().size(), 1u);
}

}  // namespace
}  // namespace ks
