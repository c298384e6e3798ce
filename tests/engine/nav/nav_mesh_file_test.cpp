// The bake cache file read back: a genuine file gives the mesh again, and a file whose tiles are
// damaged in a way its checksum still vouches for is refused before Detour sees the tile (Detour
// trusts every count and index in a tile and would read or write outside it).
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_hash.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_file.h"
#include "tests/engine/nav/nav_test_scene.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t CacheFileKey = 42;
// The cache file's version-1 layout: a 56-byte header (the mesh parameters at 16, the tile
// checksum at 48), then per tile a 32-bit size and the tile's bytes.
constexpr size_t ParamsAt = 16, ChecksumAt = 48, FirstTileAt = 56 + 4;

NavMeshSettings cacheFileSettings() {
    NavMeshSettings s;
    s.tileSize = 64;
    return s;
}

// Public members: the damage table reaches into the file through them.
class NavMeshFileTest : public ::testing::Test {
public:
    void SetUp() override {
        NavGeometry geometry;
        geometry.addMesh(test::flatGround(40, 8), Mat4(1.0f), true);
        mesh = NavMeshBuilder::build(geometry, cacheFileSettings(), 1);
        ASSERT_TRUE(mesh);
        ASSERT_TRUE(writeNavMeshFile(file, CacheFileKey, *mesh));
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), FirstTileAt + sizeof(dtMeshHeader));
    }
    void TearDown() override { fs::remove_all(folder); }

    dtMeshHeader& tileHeader() { return *reinterpret_cast<dtMeshHeader*>(bytes.data() + FirstTileAt); }
    unsigned char* tileSection(size_t offsetInTile) { return bytes.data() + FirstTileAt + offsetInTile; }
    size_t polysAt() {
        const auto& h = tileHeader();
        return ((sizeof(dtMeshHeader) + 3) & ~size_t{3}) + ((sizeof(float) * 3 * h.vertCount + 3) & ~size_t{3});
    }
    // Writes the bytes back with a checksum that matches them, as a file made to pass would have.
    void writeWithMatchingChecksum() {
        uint64_t hash = nav::kHashSeed;
        for (size_t at = 56; at + 4 <= bytes.size();) {
            uint32_t size = 0;
            std::memcpy(&size, bytes.data() + at, 4);
            hash = nav::hashBytes(hash, &size, 4);
            hash = nav::hashBytes(hash, bytes.data() + at + 4, size);
            at += 4 + size;
        }
        std::memcpy(bytes.data() + ChecksumAt, &hash, 8);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    const fs::path folder = fs::temp_directory_path() / ("ks_nav_file_" + std::to_string(::getpid()));
    const fs::path file = folder / "navmesh.bin";
    NavMeshPtr mesh;
    std::vector<unsigned char> bytes;
};

TEST_F(NavMeshFileTest, AGenuineFileReadsBackAsTheSameMesh) {
    LogCapture log;
    writeWithMatchingChecksum();
    NavMeshPtr loaded = readNavMeshFile(file, CacheFileKey, cacheFileSettings());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->tileCount(), mesh->tileCount());
    EXPECT_EQ(loaded->polygonCount(), mesh->polygonCount());
    EXPECT_TRUE(log.warnings().empty());
}

struct TileDamage {
    const char* name;
    std::function<void(NavMeshFileTest&)> damage;
    const char* reason;
};

class NavMeshFileDamageTest : public NavMeshFileTest, public ::testing::WithParamInterface<TileDamage> {};

TEST_P(NavMeshFileDamageTest, IsRefusedWithItsReason) {
    LogCapture log;
    GetParam().damage(*this);
    writeWithMatchingChecksum();
    EXPECT_FALSE(readNavMeshFile(file, CacheFileKey, cacheFileSettings()));
    EXPECT_TRUE(log.contains(GetParam().reason)) << "log lacks: " << GetParam().reason;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshFileDamageTest,
    ::testing::Values(
        TileDamage{"OffMeshConnectionsPastThePolygons",
                   [](NavMeshFileTest& t) { t.tileHeader().offMeshConCount = t.tileHeader().polyCount + 5; },
                   "off-mesh connections outside the polygons"},
        TileDamage{"CountsLargerThanTheTile", [](NavMeshFileTest& t) { t.tileHeader().vertCount = 1 << 20; },
                   "tile sections overrun its bytes"},
        TileDamage{"NegativeCount", [](NavMeshFileTest& t) { t.tileHeader().detailTriCount = -1; },
                   "negative count in the tile header"},
        TileDamage{"NoLinks", [](NavMeshFileTest& t) { t.tileHeader().maxLinkCount = 0; }, "tile without links"},
        TileDamage{"CornerPastTheVertices",
                   [](NavMeshFileTest& t) {
                       auto* poly = reinterpret_cast<dtPoly*>(t.tileSection(t.polysAt()));
                       poly->verts[0] = static_cast<unsigned short>(t.tileHeader().vertCount);
                   },
                   "polygon corner outside the vertices"},
        TileDamage{"NeighbourPastThePolygons",
                   [](NavMeshFileTest& t) {
                       auto* poly = reinterpret_cast<dtPoly*>(t.tileSection(t.polysAt()));
                       poly->neis[0] = static_cast<unsigned short>(t.tileHeader().polyCount + 1);
                   },
                   "polygon neighbour outside the polygons"},
        TileDamage{"HugeTileTable",
                   [](NavMeshFileTest& t) {
                       const int maxTiles = 1 << 20;
                       std::memcpy(t.bytes.data() + ParamsAt + offsetof(dtNavMeshParams, maxTiles), &maxTiles, 4);
                   },
                   "tile table out of proportion to the tiles"},
        TileDamage{"NotATile", [](NavMeshFileTest& t) { t.tileHeader().magic = 0; },
                   "not a tile of this Detour version"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ks
