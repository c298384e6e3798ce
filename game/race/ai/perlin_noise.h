#pragma once
// Smooth 2-D gradient noise with values in [0, 1], the source of the opponents' throttle wander.
namespace ks {

// Perlin noise at (x, y): continuous, 0.5 at every whole-number lattice point, clamped to [0, 1].
float perlinNoise(float x, float y);

}  // namespace ks
