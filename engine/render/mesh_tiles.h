#pragma once
// Splitting a large flat-ish mesh (the ground around a track) into square tiles in the ground
// plane, so the renderer can leave out the tiles behind the camera and light only the tiles
// near the racers with the shadow look-up.
#include <vector>

#include "engine/core/mesh_data.h"

namespace ks {

// The mesh cut into tiles of `tileSize` metres along x and z: each triangle goes to the tile
// holding its centre, with the vertices it uses (normals, texture coordinates and colours
// follow them). Empty tiles are left out; a tile size of zero or less gives the mesh whole.
std::vector<MeshData> splitIntoTiles(const MeshData& mesh, float tileSize);

}  // namespace ks
