#pragma once
// The ground around a circuit: a grid that lies under the road and flush with its edges beside
// it, and eases into a smooth average of the road heights further out. A rider who leaves the
// road rides on grass at the road's level and can ride back on, instead of dropping off an
// embankment the road would otherwise stand on.
#include "engine/core/mesh_data.h"
#include "game/race/track_description.h"

namespace ks {

// How far under the road surface the ground lies across the road's width (and far out), metres.
inline constexpr float kTerrainDrop = 0.3f;

// Builds the ground for a sampled centre line and a road width; `margin` metres of ground
// surround the road's bounds, in square cells of `cell` metres.
MeshDataPtr buildTrackTerrain(const CentreLine& line, float roadWidth, float margin = 150, float cell = 10);

}  // namespace ks
