#pragma once
// BikeUpgrade and ATVQuadBikeUpgrade: one part's upgrade table for one vehicle, as the garage
// scene configures them (one record per vehicle, in index order). Entry L of a price list is
// what reaching level L costs; entry L of a percent list is the rating shown at level L.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class SceneObject;

struct BikeUpgrade {
    Ref<SceneObject> camera_target;
    std::vector<int> upgrade_prices;
    std::vector<float> upgrade_percent;
};

struct ATVQuadBikeUpgrade {
    Ref<SceneObject> camera_targetATV;
    std::vector<int> upgrade_pricesATV;
    std::vector<float> upgrade_percentATV;
};

// The highest level a part or skill reaches; the race's tables hold one entry per level 0..3.
inline constexpr int kTopUpgradeLevel = 3;

// The price list's entry after `level` (at the top level, the entry the screen shows though
// nothing can buy it), or nullopt when the list has no such entry: each list is bounded by its
// own length.
std::optional<int> nextLevelPrice(const std::vector<int>& prices, int level);
// The rating shown at `level`, or nullopt when the list has no entry for it.
std::optional<float> ratingAtLevel(const std::vector<float>& percent, int level);

// How a rating p is drawn: the bar's fill target (p + 40) / 140 and its label, the same share
// as a whole percentage ("71%" for 60).
struct RatingLook {
    float bar = 0;
    std::string label;
};
RatingLook ratingLook(float percent);
// One frame of a bar's glide: 10 % of the way from its fill to the target.
float glideBar(float fill, float target);

}  // namespace ks

KS_RECORD(ks::BikeUpgrade) {
    r.field("camera_target", &ks::BikeUpgrade::camera_target)
        .field("upgrade_prices", &ks::BikeUpgrade::upgrade_prices)
        .field("upgrade_percent", &ks::BikeUpgrade::upgrade_percent);
}

KS_RECORD(ks::ATVQuadBikeUpgrade) {
    r.field("camera_targetATV", &ks::ATVQuadBikeUpgrade::camera_targetATV)
        .field("upgrade_pricesATV", &ks::ATVQuadBikeUpgrade::upgrade_pricesATV)
        .field("upgrade_percentATV", &ks::ATVQuadBikeUpgrade::upgrade_percentATV);
}
