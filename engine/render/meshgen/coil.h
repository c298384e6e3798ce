#pragma once
// A helical coil spring along +Z from z = 0 to z = 1, so stretching its object along Z stretches
// the coil with the suspension it sits on.
#include "engine/core/mesh_data.h"

namespace ks::meshgen {

// A coil of `turns` turns (at least 1) of wire `wireRadius` thick wound at `radius` round the Z
// axis, built from short tubes; the ends are closed so the spring reads as solid from any side.
MeshData coil(float radius, float wireRadius, int turns, const Color& color = {});

}  // namespace ks::meshgen
