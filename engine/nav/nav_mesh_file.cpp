/*
 * Stores a baked navigation mesh as a header followed by size-prefixed Detour tiles, and loads it
 * back. Writing hashes the tiles first, since the header in front carries their checksum, then
 * fills a side file and renames it. Reading checks the header and key, each tile's size, the
 * checksum, and then the parameters and tile contents; only after that does Detour get the data.
 */
#include "engine/nav/nav_mesh_file.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_hash.h"
#include "engine/nav/nav_tile_check.h"

namespace ks {

namespace {

constexpr char kMagic[4] = {'K', 'S', 'N', 'V'};
constexpr uint32_t kVersion = 1;
// Tested before a tile's buffer is allocated, so a damaged size field can't ask for more than 64
// MiB.
constexpr uint32_t kMaxTileBytes = 64u << 20;

// Written to disk as raw memory, so the field order and sizes are the file format. Changing them
// needs a new kVersion, or old files would be read at the wrong offsets.
struct FileHeader {
    char magic[4];
    uint32_t version;
    uint64_t key;
    dtNavMeshParams params;
    uint32_t tileCount;
    uint64_t payloadHash;  // over every tile's size and bytes
};

}  // namespace

std::filesystem::path navMeshCacheFile(const std::filesystem::path& folder, uint64_t key) {
    char name[40];
    std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return folder / name;
}

bool writeNavMeshFile(const std::filesystem::path& file, uint64_t key, const NavMesh& mesh) {
    const dtNavMesh& detour = mesh.detourMesh();
    FileHeader header{};
    std::memcpy(header.magic, kMagic, 4);
    header.version = kVersion;
    header.key = key;
    header.params = *detour.getParams();
    header.payloadHash = nav::kHashSeed;
    std::vector<const dtMeshTile*> tiles;
    for (int i = 0; i < detour.getMaxTiles(); ++i) {
        const dtMeshTile* tile = detour.getTile(i);
        // Unused slots of the tile table have no header.
        if (!tile || !tile->header || !tile->dataSize) continue;
        tiles.push_back(tile);
        const uint32_t size = static_cast<uint32_t>(tile->dataSize);
        // The size goes into the hash before the bytes, and readNavMeshFile must repeat that
        // order.
        header.payloadHash = nav::hashBytes(header.payloadHash, &size, sizeof(size));
        header.payloadHash = nav::hashBytes(header.payloadHash, tile->data, size);
    }
    header.tileCount = static_cast<uint32_t>(tiles.size());

    std::error_code error;
    // The error isn't tested here: if the folder is missing, opening the stream fails and the
    // check after the writes reports it.
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path partial = file.string() + ".part";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        for (const dtMeshTile* tile : tiles) {
            const uint32_t size = static_cast<uint32_t>(tile->dataSize);
            out.write(reinterpret_cast<const char*>(&size), sizeof(size));
            out.write(reinterpret_cast<const char*>(tile->data), size);
        }
        if (!out) {
            Log::warningf("NavMesh cache: cannot write ", partial.string());
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    // Renamed into place so a reader never sees half a file.
    std::filesystem::rename(partial, file, error);
    if (error) {
        Log::warningf("NavMesh cache: cannot write ", file.string(), ": ", error.message());
        return false;
    }
    return true;
}

NavMeshPtr readNavMeshFile(const std::filesystem::path& file, uint64_t key, const NavMeshSettings& settings) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    auto damaged = [&](const char* why) -> NavMeshPtr {
        Log::warningf("NavMesh cache: ignoring ", file.string(), ": ", why);
        return nullptr;
    };
    FileHeader header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof(header))) return damaged("too short");
    if (std::memcmp(header.magic, kMagic, 4) != 0 || header.version != kVersion) return damaged("not a cache file");
    if (header.key != key) return damaged("made for other geometry");

    std::vector<std::vector<unsigned char>> tiles;
    uint64_t hash = nav::kHashSeed;
    // tileCount reserves no memory; a count that is too high runs out of data and ends as a broken
    // tile.
    for (uint32_t i = 0; i < header.tileCount; ++i) {
        uint32_t size = 0;
        if (!in.read(reinterpret_cast<char*>(&size), sizeof(size)) || size == 0 || size > kMaxTileBytes)
            return damaged("broken tile");
        std::vector<unsigned char> bytes(size);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return damaged("truncated");
        hash = nav::hashBytes(hash, &size, sizeof(size));
        hash = nav::hashBytes(hash, bytes.data(), size);
        tiles.push_back(std::move(bytes));
    }
    if (hash != header.payloadHash) return damaged("checksum mismatch");
    // The checksum catches damage, not a file made to match it; Detour trusts what it is given.
    std::string why;
    if (!checkNavMeshParams(header.params, tiles.size(), why)) return damaged(why.c_str());
    for (const auto& bytes : tiles)
        if (!checkNavTileData(bytes.data(), bytes.size(), why)) return damaged(why.c_str());

    dtNavMesh* detour = dtAllocNavMesh();
    if (!detour || dtStatusFailed(detour->init(&header.params))) {
        dtFreeNavMesh(detour);
        return damaged("bad mesh parameters");
    }
    for (auto& bytes : tiles) {
        // DT_TILE_FREE_DATA makes the mesh release the block with dtFree, so it has to come from
        // dtAlloc and can't be the vector's own memory.
        auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
        std::memcpy(data, bytes.data(), bytes.size());
        if (dtStatusFailed(detour->addTile(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // A refused block still belongs to this function, while the tiles added earlier are
            // freed with the mesh.
            dtFree(data);
            dtFreeNavMesh(detour);
            return damaged("a tile does not fit");
        }
    }
    return std::make_shared<NavMesh>(detour, settings);
}

}  // namespace ks
