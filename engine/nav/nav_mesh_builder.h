#pragma once
// NavMeshBuilder: bakes a navigation mesh from collected geometry with Recast, tile by tile on
// worker threads, and hands the tiles to Detour.
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_settings.h"

namespace ks {

struct NavBakeStatistics {
    int tilesWithGeometry = 0;  // tiles the geometry touches
    int tilesBuilt = 0;         // tiles that ended up holding polygons
    int polygons = 0;
    double seconds = 0;         // wall-clock time of the bake
};

class NavMeshBuilder {
public:
    // Bakes the geometry; returns nullptr with a warning when nothing walkable comes out.
    // threadCount 0 uses every core.
    static NavMeshPtr build(const NavGeometry& geometry, const NavMeshSettings& settings, int threadCount = 0,
                            NavBakeStatistics* statistics = nullptr);
};

}  // namespace ks
