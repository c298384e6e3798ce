#pragma once
// A height-field terrain: a grid of heights over the XZ plane, drawn flat shaded with vertex
// colours blended from low ground to high ground.
#include <vector>

#include "engine/core/mesh_data.h"
#include "engine/render/meshgen/road.h"

namespace ks::meshgen {

struct TerrainSpec {
    int columns = 32;       // cells along X
    int rows = 32;          // cells along Z
    float cellSize = 4;     // metres per cell
    Vec3 origin{0, 0, 0};   // the corner at the smallest x and z
    // (columns + 1) * (rows + 1) heights, x fastest; missing entries count as 0.
    std::vector<float> heights;
    float textureSize = 8;  // metres per texture repeat
    Color lowColor{0.36f, 0.62f, 0.27f, 1};
    Color highColor{0.62f, 0.56f, 0.42f, 1};
    float lowHeight = 0;    // at or below: lowColor
    float highHeight = 20;  // at or above: highColor
};

// The grid as a flat-shaded mesh (two triangles per cell, three own vertices each).
MeshData buildTerrain(const TerrainSpec& description);
// The height at a world x, z interpolated from the grid (clamped to its edges).
float terrainHeight(const TerrainSpec& description, float x, float z);
// Fills the heights with rolling hills from a seed (deterministic; amplitude in metres).
void fillHills(TerrainSpec& description, float amplitude, float wavelength, uint64_t seed);
// Lowers or raises the grid under a road so the road lies `depth` metres above the ground (out to
// one and a half cells beyond `halfWidth`, so no triangle pokes through the road), blending back
// to the original heights over `margin` metres beside it.
void flattenUnderRoad(TerrainSpec& description, const std::vector<RoadFrame>& frames, float halfWidth, float margin,
                      float depth = 0.05f);

}  // namespace ks::meshgen
