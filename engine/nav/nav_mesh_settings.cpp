/*
 * Clamps bake settings into fixed ranges and hashes them for the bake cache.
 */
#include "engine/nav/nav_mesh_settings.h"

#include <algorithm>

#include "engine/nav/nav_hash.h"

namespace ks {

NavMeshSettings NavMeshSettings::sanitized() const {
    NavMeshSettings s = *this;
    s.cellSize = std::clamp(cellSize, 0.05f, 5.0f);
    s.cellHeight = std::clamp(cellHeight, 0.02f, 5.0f);
    s.agentRadius = std::clamp(agentRadius, 0.0f, 50.0f);
    // Uses the cell height clamped above, so an agent is at least one voxel tall: a cell height of
    // 10 becomes 5, and an agent height of 2 is then raised to 5.
    s.agentHeight = std::clamp(agentHeight, s.cellHeight, 100.0f);
    s.maxClimb = std::clamp(maxClimb, 0.0f, 50.0f);
    s.maxSlope = std::clamp(maxSlope, 0.0f, 89.0f);
    s.tileSize = std::clamp(tileSize, 16, 1024);
    s.minRegionArea = std::max(0.0f, minRegionArea);
    return s;
}

uint64_t NavMeshSettings::hash() const {
    // All floats, so no padding bytes enter the hash.
    const float values[] = {agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight,
                            static_cast<float>(tileSize), minRegionArea};
    return nav::hashBytes(nav::kHashSeed, values, sizeof(values));
}

}  // namespace ks
