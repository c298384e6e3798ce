#pragma once
// Baked navigation meshes as cache files, so a track is baked once per machine, not per run.
#include <cstdint>
#include <filesystem>

#include "engine/nav/nav_mesh.h"

namespace ks {

// The cache file of a bake key inside a folder ("navmesh-<16 hex digits>.bin").
std::filesystem::path navMeshCacheFile(const std::filesystem::path& folder, uint64_t key);
// Writes the mesh; false (with a warning) when the file cannot be written.
bool writeNavMeshFile(const std::filesystem::path& file, uint64_t key, const NavMesh& mesh);
// Reads a mesh written for the same key; nullptr when missing, stale or damaged (damage is
// logged; a missing file is not).
NavMeshPtr readNavMeshFile(const std::filesystem::path& file, uint64_t key, const NavMeshSettings& settings);

}  // namespace ks
