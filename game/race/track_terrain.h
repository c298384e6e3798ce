#pragma once
// The ground around a circuit: a grid that runs at the road's height beside it, just under its
// edges, and eases into a smooth average of the road heights further out. A rider who leaves
// the road lands on grass at about the road's level and can ride back on, instead of dropping
// off an embankment the road would otherwise stand on.
#include "engine/core/mesh_data.h"
#include "game/race/track_description.h"

namespace ks {

// How far under the road surface the ground beside it lies, metres.
inline constexpr float kTerrainDrop = 0.3f;

// Builds the ground for a sampled centre line and a road width; `margin` metres of ground
// surround the road's bounds, in square cells of `cell` metres.
MeshDataPtr buildTrackTerrain(const CentreLine& line, float roadWidth, float margin = 150, float cell = 10);

}  // namespace ks
