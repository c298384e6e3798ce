#pragma once
// NavMeshSurface: bakes the geometry of every NavMeshSource (in the loaded scenes, or below
// this object) into the navigation mesh agents walk on. It bakes when it starts or when asked,
// and a bake of unchanged geometry is answered from the cache.
#include "engine/core/component.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_settings.h"

namespace ks {

class NavMeshSurface : public Component {
public:
    // --- bake settings (see NavMeshSettings)
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    int tileSize = 128;
    float minRegionArea = 8.0f;
    bool bakeOnStart = true;     // bake when the scene starts
    bool childrenOnly = false;   // collect only sources on this object and below it

    // --- baking
    // Collects the sources and bakes (or takes the cached mesh), then makes the mesh the one
    // agents walk on. False (with a warning) when no mesh comes out.
    bool bake();
    // The triangles of every source this surface collects, in world space.
    NavGeometry collectGeometry() const;
    // The settings fields as one value.
    NavMeshSettings settings() const;

    // --- results
    // The mesh of the last bake, or nullptr.
    const NavMeshPtr& navMesh() const { return mesh; }
    // True when the last bake was answered from the cache.
    bool lastBakeFromCache() const { return fromCache; }
    // Figures of the last bake that really ran.
    const NavBakeStatistics& lastBakeStatistics() const { return statistics; }

    // Bakes when bakeOnStart is set.
    void onStart() override;
    // Makes an already baked mesh the one agents walk on again.
    void onEnable() override;
    // Takes this surface's mesh away from the agents.
    void onDisable() override;

private:
    NavMeshPtr mesh;
    bool fromCache = false;
    NavBakeStatistics statistics;
};

}  // namespace ks
