#pragma once
// The resolution arithmetic of the quality upkeep, in whole pixels: floor(size * percent / 100)
// is exact where floats are not (1000 * 0.7 in floats gives 699), and no step goes below a
// size the interface can still be laid out in.
namespace ks {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The smallest size any step gives.
inline constexpr PixelSize kMinimumResolution{320, 180};
// The installed memory at or below which the upkeep runs (megabytes).
inline constexpr int kSmallDeviceMegabytes = 2560;

// `size` scaled by percent / 100, rounded down, but never below the minimum.
inline PixelSize scaledResolution(PixelSize size, int percent) {
    const auto scale = [percent](int side, int minimum) {
        const long long scaled = static_cast<long long>(side) * percent / 100;
        return static_cast<int>(scaled < minimum ? minimum : scaled);
    };
    return {scale(size.width, kMinimumResolution.width), scale(size.height, kMinimumResolution.height)};
}

// The percentage of the starting resolution after step `counter` (0..3 give 95, 90, 85, 80;
// 0 for any other step: there is none).
inline int adjusterStepPercent(int counter) { return counter >= 0 && counter < 4 ? 95 - 5 * counter : 0; }

}  // namespace ks
