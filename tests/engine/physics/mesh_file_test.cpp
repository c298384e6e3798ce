// Mesh files for mesh colliders: our JSON form, Wavefront OBJ, and broken files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/physics/mesh_file.h"

namespace ks::test {
namespace {

// Small mesh files are written to a temporary folder, read back through readMeshFile, and the
// result or the error text is checked. SetUp makes the folder, write fills it and returns the path
// to read, and TearDown removes it with its contents. A failed read gives an empty result and puts
// its reason in the error string.
class MeshFileTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& name, const std::string& text) {
        const auto file = directory / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the reader opens the file.
        std::ofstream(file) << text;
        return file;
    }
    void SetUp() override {
        // The process id keeps test processes running side by side from deleting each other's
        // files.
        directory = std::filesystem::temp_directory_path() / ("ks-mesh-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }
    std::filesystem::path directory;
};

TEST_F(MeshFileTest, ReadsJsonAndObjMeshesWithTextureCoordinates) {
    std::string error;
    auto json = readMeshFile(write("quad.json", R"({"positions":[[0,0,0],[1,0,0],[1,0,1],[0,0,1]],
        "uvs":[[0,0],[1,0],[1,1],[0,1]],"indices":[0,2,1,0,3,2]})"),
                             error);
    ASSERT_TRUE(json) << error;
    EXPECT_EQ(json->triangleCount(), 2u);
    EXPECT_TRUE(json->hasUvs());
    auto obj = readMeshFile(write("quad.obj", "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                              "f 1/1 3/3 2/2\nf 1/1 4/4 3/3\n"),
                            error);
    ASSERT_TRUE(obj) << error;
    EXPECT_EQ(obj->triangleCount(), 2u);
    // The second corner of the first face is 3/3, and OBJ counts from 1, so it takes the third vt
    // line, (1, 1). In plain file order this entry would be (1, 0).
    EXPECT_EQ(obj->uvs[1], Vec2(1, 1));
    auto fan = readMeshFile(write("fan.obj", "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nf 1 2 3 4\n"), error);
    ASSERT_TRUE(fan) << error;
    EXPECT_EQ(fan->triangleCount(), 2u);  // a quad face becomes two triangles
}

TEST_F(MeshFileTest, BrokenFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"bad.json", "{ not json", "not a JSON object"},
        {"index.json", R"({"positions":[[0,0,0]],"indices":[0,1,2]})", "index past the positions"},
        {"empty.json", R"({"positions":[[0,0,0]]})", "no triangles"},
        {"shape.json", R"({"positions":[[0,0]],"indices":[0,0,0]})", "arrays of number arrays"},
        {"face.obj", "v 0 0 0\nf 1 2 3\n", "out of range"},
        {"words.obj", "v 0 0 0\nf a b c\n", "bad face"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(readMeshFile(write(c.name, c.text), error));
        // Looks for a part of the message, so the reader may add details such as a position around
        // the reason.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // A missing file must be told apart from a malformed one, so here the whole message is
    // compared.
    EXPECT_FALSE(readMeshFile(directory / "missing.obj", error));
    EXPECT_EQ(error, "file not found");
}

}  // namespace
}  // namespace ks::test
