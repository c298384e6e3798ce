// A background scene read racing synchronous loads of the same and of other scenes: the reading
// thread must share nothing unguarded with the main thread's loads (this suite also runs under
// ThreadSanitizer), and the background scene activates once, after them, whole.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_content.h"

namespace ks::test {
namespace {

class SceneReadThreadsTest : public EngineFixture {
protected:
    void SetUp() override {
        content.write("scenes/index.json", R"({"scenes": [
            {"name": "Menu", "index": 0, "file": "Menu.json"},
            {"name": "Race", "index": 1, "file": "Race.json"},
            {"name": "RaceAgain", "index": 2, "file": "Race.json"}]})");
        content.write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
        // Large enough that reading it takes a while next to the main thread's loads.
        std::string objects;
        for (int i = 0; i < RaceObjects; ++i) {
            if (i) objects += ",";
            objects += R"({"name": "Piece )" + std::to_string(i) +
                       R"(", "position": [1, 2, 3], "children": [{"name": "Part"}, {"name": "Other part"}]})";
        }
        content.write("scenes/Race.json", R"({"objects": [)" + objects + "]}");
        EngineConfig config = testConfig();
        config.contentDir = content.root;
        recreate(config);
    }
    static constexpr int RaceObjects = 400;
    TempContent content;
};

TEST_F(SceneReadThreadsTest, BackgroundReadRacingSynchronousLoadsActivatesOnceAndLast) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("Menu"));
    auto load = engine->scenes().loadSceneAsync("Race");
    ASSERT_NE(load, nullptr);
    // While the file is read on the other thread, the main thread loads the same file and
    // another scene synchronously.
    ASSERT_TRUE(engine->scenes().loadSceneNow("RaceAgain"));
    EXPECT_EQ(engine->roots().size(), static_cast<size_t>(RaceObjects));
    ASSERT_TRUE(engine->scenes().loadSceneNow("Menu"));
    EXPECT_NE(engine->findByPath("Menu"), nullptr);

    engine->scenes().setWaitForBackgroundReads(true);
    stepFrames(1);
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(engine->scenes().activeSceneName(), "Race");
    EXPECT_EQ(engine->findByPath("Menu"), nullptr) << "the background scene replaces the later synchronous one";
    EXPECT_EQ(engine->roots().size(), static_cast<size_t>(RaceObjects)) << "one copy of the scene, whole";
    EXPECT_NE(engine->findByPath("Piece 399/Other part"), nullptr);
    stepFrames(3);
    EXPECT_EQ(engine->roots().size(), static_cast<size_t>(RaceObjects)) << "it activates only once";
}

}  // namespace
}  // namespace ks::test
