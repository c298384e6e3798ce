/*
 * Exercises loading animation clips from content files and finding them by name from a ClipPlayer.
 * The fixture writes a temporary content folder and then rebuilds the engine with that folder as
 * its content root. One test asks the library service for files directly and checks counts,
 * warnings and reuse; the other goes through a scene whose player lists two of those files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/clip_library.h"
#include "engine/anim/clip_player.h"
#include "engine/core/scene_object.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_content.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// A content folder with a file of two clips, a file of one clip, and a broken file.
class ClipLibraryTest : public test::EngineFixture {
protected:
    void SetUp() override {
        content.write("scenes/index.json", R"({"scenes":[]})");
        // The third entry names a property that does not exist, so three entries yield two clips
        // and the warning points at index 2.
        content.write("anim/flips.json", R"({"clips": [
            {"name": "frontFlip", "curves": [{"property": "rotation", "keys": [[0, [0, 0, 0]], [1, [360, 0, 0]]]}]},
            {"name": "backflip", "curves": [{"property": "rotation", "keys": [[0, [0, 0, 0]], [1, [-360, 0, 0]]]}]},
            {"name": "broken", "curves": [{"property": "spin", "keys": [[0, 1]]}]}]})");
        content.write("anim/coin.json", R"({"name": "coinSpin", "wrap": "loop",
            "curves": [{"property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 360, 0]]]}]})");
        content.write("anim/bad.json", "{ not json");
        EngineConfig config = test::testConfig();
        config.contentDir = content.root;
        // The content directory is part of the configuration an engine is built from, so the
        // engine is replaced after the files are written.
        recreate(config);
    }
    test::TempContent content;
};

TEST_F(ClipLibraryTest, ReadsOneOrManyClipsPerFileAndSkipsBrokenOnes) {
    auto& library = engine->service<ClipLibrary>();
    const auto& flips = library.file("anim/flips.json");
    ASSERT_EQ(flips.size(), 2u);
    EXPECT_EQ(flips[0]->name, "frontFlip");
    EXPECT_EQ(flips[1]->name, "backflip");
    EXPECT_TRUE(log->contains("anim/flips.json: /clips/2/curves/0/property"));
    // Compares addresses rather than contents: a second read into a new list would give equal
    // clips at another place.
    EXPECT_EQ(&library.file("anim/flips.json"), &flips) << "read once";
    EXPECT_EQ(library.file("anim/coin.json").size(), 1u);
    // A file that does not parse and a file that is absent both come back as an empty list.
    EXPECT_TRUE(library.file("anim/bad.json").empty());
    EXPECT_TRUE(library.file("anim/none.json").empty());
    EXPECT_TRUE(log->contains("no clip file 'anim/none.json'"));
}

TEST_F(ClipLibraryTest, PlayersFindClipsFromFilesByName) {
    loadScene(R"({"objects": [{"name": "Bike", "components": [
        {"type": "ClipPlayer", "clipFiles": ["anim/flips.json", "anim/coin.json"]}]}]})");
    auto* player = object("Bike").getComponent<ClipPlayer>();
    EXPECT_TRUE(player->play("backflip"));
    EXPECT_TRUE(player->play("coinSpin"));
    EXPECT_FALSE(player->play("rightFlip"));
}

}  // namespace
}  // namespace ks
