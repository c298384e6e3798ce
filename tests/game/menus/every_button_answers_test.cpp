// No dead button: on every menu screen, each button that takes presses, once its panel is shown,
// changes something a player can see or that the game keeps (a panel, a scene, a stored key, an
// opened page, the end of the game).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/store/settings_store.h"
#include "engine/platform/services/url_opener.h"
#include "engine/ui/button.h"
#include "tests/game/menus/menu_fixture.h"

namespace ks::test {
namespace {

class EveryButtonTest : public MenuFixture {
protected:
    struct Snapshot {
        std::vector<std::pair<std::string, bool>> shown;
        std::vector<std::pair<std::string, SettingsStore::Value>> stored;
        std::string scene;
        size_t opened = 0;
        bool quit = false;
        bool operator==(const Snapshot&) const = default;
    };

    static void collect(SceneObject& object, std::vector<std::pair<std::string, bool>>& out) {
        out.emplace_back(object.path(), object.activeInHierarchy());
        for (size_t k = 0; k < object.childCount(); ++k) collect(object.child(k), out);
    }
    Snapshot snapshot() {
        Snapshot s;
        for (SceneObject* root : engine->roots()) collect(*root, s.shown);
        s.stored = store().entries();
        s.scene = scene();
        s.opened = dynamic_cast<RecordingUrlOpener&>(urlOpener(*engine)).opened.size();
        s.quit = engine->quitRequested();
        return s;
    }
    std::vector<std::string> buttonsOf() {
        std::vector<std::string> paths;
        for (Button* button : engine->findComponents<Button>(true)) paths.push_back(button->object().path());
        return paths;
    }
    // Shows the button and the panels above it, as the screen would before the player sees it.
    void reveal(const std::string& path) {
        for (SceneObject* object = engine->findByPath(path); object; object = object->parent()) object->setActive(true);
    }
};

TEST_F(EveryButtonTest, EveryButtonOfEveryMenuScreenAnswers) {
    for (const char* screen :
         {"Consent", "MainMenu", "GameModeSelection", "ModeSelection", "VehicleSelection", "Super VehicleSelection"}) {
        open(screen);
        const std::vector<std::string> buttons = buttonsOf();
        EXPECT_FALSE(buttons.empty()) << screen;
        for (const std::string& path : buttons) {
            SCOPED_TRACE(std::string(screen) + ": " + path);
            recreate(testConfig());
            open(screen);
            reveal(path);
            stepFrames(1);
            // The chosen variant's own button is shown disabled on purpose; it takes no press.
            if (!engine->findByPath(path)->getComponent<Button>()->isInteractable()) continue;
            const Snapshot before = snapshot();
            press(path);
            stepFrames(3);
            EXPECT_FALSE(snapshot() == before) << "a press that changes nothing";
        }
    }
}

}  // namespace
}  // namespace ks::test
