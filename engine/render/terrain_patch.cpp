/*
 * Turns the patch's fields into a TerrainSpec, builds a mesh from it and gives that to the
 * MeshRenderer on the same object. onCreate runs rebuild once; later field changes reach the mesh
 * only through another rebuild, whereas heightAt works from the current fields on each call.
 */
#include "engine/render/terrain_patch.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

namespace ks {

KS_REGISTER_COMPONENT(TerrainPatch) {
    type.field("columns", &TerrainPatch::columns)
        .field("rows", &TerrainPatch::rows)
        .field("cellSize", &TerrainPatch::cellSize)
        .field("heights", &TerrainPatch::heights)
        .field("hillHeight", &TerrainPatch::hillHeight)
        .field("hillWavelength", &TerrainPatch::hillWavelength)
        .field("seed", &TerrainPatch::seed)
        .field("textureSize", &TerrainPatch::textureSize)
        .field("lowColor", &TerrainPatch::lowColor)
        .field("highColor", &TerrainPatch::highColor)
        .field("lowHeight", &TerrainPatch::lowHeight)
        .field("highHeight", &TerrainPatch::highHeight)
        .op("rebuild", &TerrainPatch::rebuild);
}

meshgen::TerrainSpec TerrainPatch::description() const {
    meshgen::TerrainSpec s;
    // Bounded so a typo in content cannot ask for billions of triangles.
    s.columns = std::clamp(columns, 1, 1024);
    s.rows = std::clamp(rows, 1, 1024);
    // A zero or negative cell size becomes 1 metre, which rebuild reports as clamped.
    s.cellSize = cellSize > 0 ? cellSize : 1.f;
    s.textureSize = textureSize;
    s.lowColor = lowColor;
    s.highColor = highColor;
    s.lowHeight = lowHeight;
    s.highHeight = highHeight;
    // Written heights win, and the hill fields then have no effect.
    if (!heights.empty()) s.heights = heights;
    else if (hillHeight != 0) meshgen::fillHills(s, hillHeight, hillWavelength, static_cast<uint64_t>(seed));
    return s;
}

void TerrainPatch::rebuild() {
    if (columns < 1 || rows < 1 || columns > 1024 || rows > 1024 || cellSize <= 0)
        Log::warning("TerrainPatch on '" + object().path() + "': grid size out of range, clamped");
    const meshgen::TerrainSpec s = description();
    // Heights sit on cell corners, one more than the cells each way: 32 x 32 cells need 33 x 33 =
    // 1089. The clamped counts are used, to match the mesh.
    const size_t wanted = static_cast<size_t>(s.columns + 1) * static_cast<size_t>(s.rows + 1);
    if (!heights.empty() && heights.size() != wanted)
        Log::warning("TerrainPatch on '" + object().path() + "': " + std::to_string(heights.size()) + " heights for a grid of " +
                     std::to_string(wanted) + " points; missing ones count as 0");
    MeshRenderer* renderer = getComponent<MeshRenderer>();
    // An existing renderer is reused, so repeated rebuilds replace its mesh.
    if (!renderer) renderer = object().addComponent<MeshRenderer>();
    renderer->setMesh(meshgen::buildTerrain(s));
}

}  // namespace ks
