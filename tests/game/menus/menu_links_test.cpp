/*
 * Checks which addresses reach the platform's URL opener, both when passed directly and when
 * looked up by link name in settings/menus.json. The engine's opener records what it is given, so
 * the return value and the recorded list can be compared.
 */
#include "game/menus/common/menu_links.h"

#include <gtest/gtest.h>

#include "engine/platform/services/url_opener.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_content.h"

namespace ks::test {
namespace {

class MenuLinksTest : public EngineFixture {
protected:
    // The opener is fetched on each call because recreate() replaces the engine. The reference
    // cast throws if the opener is of another kind.
    std::vector<std::string>& opened() { return dynamic_cast<RecordingUrlOpener&>(urlOpener(*engine)).opened; }
};

TEST_F(MenuLinksTest, OnlySecureWebAddressesLeaveTheGame) {
    struct Case {
        const char* address;
        bool opens;
    };
    for (const Case& c : {Case{"https://kickstand.example/privacy", true}, Case{"http://kickstand.example/privacy", false},
                          Case{"file:///etc/passwd", false}, Case{"https://", false}, Case{"", false},
                          Case{"javascript:alert(1)", false}, Case{"HTTPS://kickstand.example", false}}) {
        opened().clear();
        EXPECT_EQ(openSecureAddress(*engine, c.address), c.opens) << c.address;
        EXPECT_EQ(opened().size(), c.opens ? 1u : 0u) << c.address;
    }
}

TEST_F(MenuLinksTest, ABrokenOrForeignConfiguredLinkOpensNothing) {
    TempContent content;
    content.write("scenes/index.json", R"({"scenes": []})");
    // The links fail in different ways: a foreign scheme, a number instead of a string, and a name
    // that is absent. The valid privacyPolicy proves the file was read at all.
    content.write("settings/menus.json",
                  R"({"links": {"rateUs": "file:///home", "moreApps": 7, "privacyPolicy": "https://ok.example/p"}})");
    EngineConfig config = testConfig();
    config.contentDir = content.root;
    recreate(config);
    for (const char* link : {"rateUs", "moreApps", "cpNewBike"}) {
        EXPECT_EQ(configuredLink(*engine, link), "") << link;
        EXPECT_FALSE(openConfiguredLink(*engine, link)) << link;
    }
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(openConfiguredLink(*engine, "privacyPolicy"));
    EXPECT_EQ(opened(), std::vector<std::string>{"https://ok.example/p"});
}

}  // namespace
}  // namespace ks::test
