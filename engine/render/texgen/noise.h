#pragma once
// Tiling value noise for the texture generator: a lattice whose period divides the picture, so
// the noise wraps around its edges without a seam.
#include <cstdint>

namespace ks::texgen {

// A repeatable hash of a lattice point, 0..1.
float latticeValue(int x, int y, uint32_t seed);
// Smooth noise at (x, y) in lattice cells, repeating every `period` cells, 0..1.
float valueNoise(float x, float y, int period, uint32_t seed);
// Several octaves of valueNoise, each twice as fine and `falloff` as strong, 0..1. (u, v) run
// 0..1 over the picture; `period` cells across it at the coarsest octave.
float fractalNoise(float u, float v, int period, int octaves, float falloff, uint32_t seed);

}  // namespace ks::texgen
