#pragma once
// TerrainPatch: a height-field ground written in content (a grid of heights, or rolling hills
// from a seed), filling the MeshRenderer on its object. The grid starts at the object's origin.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/meshgen/terrain.h"

namespace ks {

class TerrainPatch : public Component {
public:
    int columns = 32;
    int rows = 32;
    float cellSize = 4;
    std::vector<float> heights;  // (columns + 1) * (rows + 1), x fastest; empty: hills below
    float hillHeight = 0;        // metres; 0 with no heights gives flat ground
    float hillWavelength = 80;   // metres
    int seed = 1;
    float textureSize = 8;
    Color lowColor{0.36f, 0.62f, 0.27f, 1};
    Color highColor{0.62f, 0.56f, 0.42f, 1};
    float lowHeight = 0;
    float highHeight = 20;

    // The generator settings these fields describe (origin at the object's own origin).
    meshgen::TerrainSpec description() const;
    // The ground height at a point in the object's own space.
    float heightAt(float x, float z) const { return meshgen::terrainHeight(description(), x, z); }
    // Generates the mesh again after changing the fields.
    void rebuild();

    void onCreate() override { rebuild(); }
};

}  // namespace ks
