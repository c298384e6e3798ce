/*
 * Gathers the triangles of the active sources, has the Navigation service bake them and keeps the
 * resulting mesh. Settings come from the component's fields through settings(), triangles through
 * collectGeometry(), and bake() joins the two. The service holds one active mesh, which another
 * surface may have set, so this component clears it only when it is its own.
 */
#include "engine/nav/nav_mesh_surface.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation.h"

namespace ks {

KS_REGISTER_COMPONENT(NavMeshSurface) {
    type.field("agentRadius", &NavMeshSurface::agentRadius)
        .field("agentHeight", &NavMeshSurface::agentHeight)
        .field("maxClimb", &NavMeshSurface::maxClimb)
        .field("maxSlope", &NavMeshSurface::maxSlope)
        .field("cellSize", &NavMeshSurface::cellSize)
        .field("cellHeight", &NavMeshSurface::cellHeight)
        .field("tileSize", &NavMeshSurface::tileSize)
        .field("minRegionArea", &NavMeshSurface::minRegionArea)
        .field("bakeOnStart", &NavMeshSurface::bakeOnStart)
        .field("childrenOnly", &NavMeshSurface::childrenOnly)
        .op("bake", &NavMeshSurface::bake);
}

// A new bake field has to be copied here as well as registered above, or the bake won't see it.
// Values go out as entered; NavMeshBuilder clamps them.
NavMeshSettings NavMeshSurface::settings() const {
    NavMeshSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.maxClimb = maxClimb;
    s.maxSlope = maxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.tileSize = tileSize;
    s.minRegionArea = minRegionArea;
    return s;
}

NavGeometry NavMeshSurface::collectGeometry() const {
    NavGeometry geometry;
    const std::vector<NavMeshSource*> sources =
        childrenOnly ? object().getComponentsInChildren<NavMeshSource>() : engine().findComponents<NavMeshSource>();
    // A source with nothing to give logs a warning itself and adds no triangles, so its result
    // isn't needed.
    for (const NavMeshSource* source : sources)
        if (source->isActiveAndEnabled()) source->collect(geometry);
    return geometry;
}

bool NavMeshSurface::bake() {
    const NavGeometry geometry = collectGeometry();
    Navigation& navigation = engine().service<Navigation>();
    NavBakeStatistics figures;
    NavMeshPtr baked = navigation.bake(geometry, settings(), &fromCache, &figures);
    if (!fromCache) statistics = figures;
    // Has to be read before mesh is replaced: afterwards the old mesh can't be recognised as this
    // surface's, and a failed bake would leave it active.
    const bool wasActive = mesh && navigation.activeMesh() == mesh;
    mesh = std::move(baked);
    if (!mesh) {
        Log::warningf("NavMeshSurface on ", object().name(), ": no navigation mesh baked");
        if (wasActive) navigation.setActiveMesh(nullptr);
        return false;
    }
    if (fromCache)
        Log::infof("NavMeshSurface on ", object().name(), ": navigation mesh taken from the cache");
    else
        Log::infof("NavMeshSurface on ", object().name(), ": baked ", statistics.polygons, " polygons in ",
                   statistics.tilesBuilt, " tiles, ", static_cast<int>(statistics.seconds * 1000), " ms");
    // A disabled surface just stores the mesh; onEnable activates it later.
    if (isActiveAndEnabled()) navigation.setActiveMesh(mesh);
    return true;
}

void NavMeshSurface::onStart() {
    if (bakeOnStart) bake();
}

void NavMeshSurface::onEnable() {
    if (mesh) engine().service<Navigation>().setActiveMesh(mesh);
}

void NavMeshSurface::onDisable() {
    // Looked up as a pointer and tested, so disabling also works when the service isn't there.
    auto* navigation = engine().findService<Navigation>();
    if (navigation && mesh && navigation->activeMesh() == mesh) navigation->setActiveMesh(nullptr);
}

}  // namespace ks
