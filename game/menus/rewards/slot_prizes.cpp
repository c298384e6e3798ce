/*
 * Computes how a strip moves, how its slow-down is paced and what a resting position pays, all
 * without stored state. Positions stay integers, so prizeAt can demand an exact match with a
 * picture. The name in the Prize it returns is what vehicleFor expects, which is why the names in
 * the table and in vehicleFor must stay spelled alike.
 */
#include "game/menus/rewards/slot_prizes.h"

#include <cmath>

#include "game/foundation/settings_keys.h"

namespace ks::slots {

// From -40 the result is 39, not 40, so a full cycle takes 80 steps.
int stepDown(int quarters) {
    if (quarters <= kBottomQuarters) quarters = kTopQuarters;
    return quarters - 1;
}

int advance(int quarters, int steps) {
    for (int i = 0; i < steps; ++i) quarters = stepDown(quarters);
    return quarters;
}

// A draw of 63 gives 70 and 60 stays 60, so the slow-down covers whole pictures.
int slowDownLength(int draw) { return draw % 10 == 0 ? draw : (draw / 10 + 1) * 10; }

double slowDownInterval(int step, int length, double current) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const auto past = [&](double fraction) { return step > std::nearbyint(length * fraction); };
    // The later tests override the earlier ones, so their order matters. With length 50 the first
    // limit is 12.5, rounded to 12: step 12 keeps the old wait and step 13 gets 0.04.
    if (past(0.25)) current = 0.04;
    if (past(0.5)) current = 0.06;
    if (past(0.75)) current = 0.08;
    if (past(0.95)) current = 0.1;
    return current;
}

namespace {

struct Entry {
    const char* name;
    int coins;
};

// Rows from y = 10 (reward9) down to y = -10 (reward1); columns are the three reels.
constexpr Entry kTable[9][3] = {
    {{"Coins600", 600}, {"Coins750", 750}, {"Coins900", 900}},
    {{"Coins500", 500}, {"Bike7", 0}, {"Coins800", 800}},
    {{"Coins750", 750}, {"Coins800", 800}, {"Coins1000", 1000}},
    {{"Coins800", 800}, {"Coins900", 900}, {"Coins450", 450}},
    {{"Bike6", 0}, {"Coins450", 450}, {"Coins500", 500}},
    {{"Coins1000", 1000}, {"Coins600", 600}, {"HulkBike", 0}},
    {{"Coins150", 150}, {"Coins200", 200}, {"Coins300", 300}},
    {{"Coins300", 300}, {"Coins150", 150}, {"Coins750", 750}},
    {{"Coins200", 200}, {"Coins300", 300}, {"Coins150", 150}},
};

}  // namespace

std::optional<Prize> prizeAt(int reel, int quarters) {
    if (reel < 0 || reel > 2 || quarters % kPictureQuarters != 0) return std::nullopt;
    if (quarters > kTopQuarters || quarters < kBottomQuarters) return std::nullopt;
    // Reel 1 at 30 quarters gives row 1, which is Bike7 with highlight 8.
    const int row = (kTopQuarters - quarters) / kPictureQuarters;  // 0 at the top
    const Entry& entry = kTable[row][reel];
    return Prize{entry.name, entry.coins, 9 - row};
}

std::optional<VehiclePrize> vehicleFor(const std::string& prizeName) {
    if (prizeName == "Bike6") return VehiclePrize{keys::unlockBike(5), "YOU HAVE UNLOCKED BIKE 6  OF SIMPLE RACING MODE"};
    if (prizeName == "Bike7") return VehiclePrize{keys::unlockBike(6), "YOU HAVE UNLOCKED BIKE 7  OF SIMPLE RACING MODE"};
    if (prizeName == "HulkBike")
        return VehiclePrize{keys::Super_unlockBike(3), "YOU HAVE UNLOCKED HULK BIKE  OF SUPER HEROS RACING MODE"};
    return std::nullopt;
}

}  // namespace ks::slots
