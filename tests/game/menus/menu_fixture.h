#pragma once
// MenuFixture: the real menu scenes of the repository's content, pressed by button name and run
// on the engine's fixed frame step.
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/press.h"
#include "engine/ui/text.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {

class MenuFixture : public EngineFixture {
protected:
    // Loads a scene of the game by name, failing the test when it does not load.
    void open(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().loadSceneNow(scene)) << scene;
        stepFrames(1);
    }
    // Presses the active button at the path (or of that name); fails the test when nothing took it.
    void press(const std::string& name) {
        EXPECT_TRUE(pressNamed(*engine, name)) << name;
        stepFrames(1);
    }
    // The active scene's name.
    std::string scene() const { return engine->scenes().activeSceneName(); }
    // True when the object at the path is shown.
    bool shown(const std::string& path) {
        SceneObject* found = engine->findByPath(path);
        return found && found->activeInHierarchy();
    }
    // The text of the Text widget at the path ("" when there is none).
    std::string textAt(const std::string& path) {
        SceneObject* found = engine->findByPath(path);
        Text* text = found ? found->getComponent<Text>() : nullptr;
        return text ? text->text : "";
    }
};

}  // namespace ks::test
