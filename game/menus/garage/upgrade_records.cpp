/*
 * Looks up prices and ratings by level within each list's bounds, and turns ratings into bar
 * fills.
 */
#include "game/menus/garage/upgrade_records.h"

#include <cmath>

namespace ks {

std::optional<int> nextLevelPrice(const std::vector<int>& prices, int level) {
    if (level < 0) return std::nullopt;
    const auto next = static_cast<size_t>(level + 1);
    if (next >= prices.size()) return std::nullopt;
    return prices[next];
}

std::optional<float> ratingAtLevel(const std::vector<float>& percent, int level) {
    if (level < 0 || static_cast<size_t>(level) >= percent.size()) return std::nullopt;
    return percent[static_cast<size_t>(level)];
}

RatingLook ratingLook(float percent) {
    // Maps ratings from -40 to 100 onto fills from 0 to 1.
    const float share = (percent + 40.0f) / 140.0f;
    return {share, std::to_string(static_cast<long>(std::lround(share * 100.0f))) + "%"};
}

// Each call leaves nine tenths of the gap: from 0 towards 1 it gives 0.1, then 0.19.
float glideBar(float fill, float target) { return fill + (target - fill) * 0.1f; }

}  // namespace ks
