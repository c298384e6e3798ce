#pragma once
// NavMeshSettings: the agent size and voxel resolution a navigation mesh is baked for.
#include <cstdint>

namespace ks {

struct NavMeshSettings {
    // Radius of the agents the mesh is shrunk for, metres.
    float agentRadius = 0.5f;
    // Clearance the agents need above the surface, metres.
    float agentHeight = 2.0f;
    // Highest step an agent walks up, metres.
    float maxClimb = 0.4f;
    // Steepest walkable slope, degrees.
    float maxSlope = 45.0f;
    // Horizontal voxel size, metres; smaller follows edges closer and bakes slower.
    float cellSize = 0.3f;
    // Vertical voxel size, metres.
    float cellHeight = 0.2f;
    // Side of one mesh tile in cells; tiles are baked in parallel.
    int tileSize = 128;
    // Islands smaller than this many square metres are dropped (litter on the geometry).
    float minRegionArea = 8.0f;

    // The same settings with every value forced into a range the baker accepts.
    NavMeshSettings sanitized() const;
    // A hash of every value, for the bake cache.
    uint64_t hash() const;
};

}  // namespace ks
