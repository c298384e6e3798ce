/*
 * Builds repeatable noise in layers: latticeValue hashes a grid point, valueNoise blends the four
 * points around a position, and fractalNoise sums octaves of that. No state is kept between calls.
 */
#include "engine/render/texgen/noise.h"

#include <cmath>

namespace ks::texgen {

float latticeValue(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

float valueNoise(float x, float y, int period, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const float tx = x - fx, ty = y - fy;
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    // The second modulo brings negatives into range: with period 4, -1 becomes 3. The period must
    // not be 0.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = latticeValue(wrap(x0), wrap(y0), seed), b = latticeValue(wrap(x0 + 1), wrap(y0), seed);
    const float c = latticeValue(wrap(x0), wrap(y0 + 1), seed), d = latticeValue(wrap(x0 + 1), wrap(y0 + 1), seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float fractalNoise(float u, float v, int period, int octaves, float falloff, uint32_t seed) {
    float sum = 0, weight = 1, total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Cells double along with the frequency, so each octave still tiles: period 4 gives 4, 8,
        // 16.
        const int cells = period << octave;
        sum += weight * valueNoise(u * static_cast<float>(cells), v * static_cast<float>(cells), cells, seed + static_cast<uint32_t>(octave) * 101u);
        total += weight;
        weight *= falloff;
    }
    // Dividing by the summed weights keeps the result in 0..1; it needs at least one octave.
    return sum / total;
}

}  // namespace ks::texgen
