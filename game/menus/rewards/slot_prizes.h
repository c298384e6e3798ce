#pragma once
// The reward slot machine's strip arithmetic and prize table. A strip's vertical position is kept
// as a whole number of quarter units (one step of the strip), so positions and the stop look-up
// are exact integers whatever the float in the transform reads.
#include <optional>
#include <string>

namespace ks::slots {

// One step of the strip, in quarter units; ten steps move one picture.
inline constexpr int kPictureQuarters = 10;
// The strip's ends: at the bottom it is put back to the top before it steps.
inline constexpr int kTopQuarters = 40;
inline constexpr int kBottomQuarters = -40;

// The strip's position after one step down from `quarters`.
int stepDown(int quarters);
// The position after `steps` steps from `quarters`.
int advance(int quarters, int steps);
// The slow-down length for a draw r of 50..99: r when it is a multiple of 10, else the next one.
int slowDownLength(int draw);
// The wait after slow-down step i of n, given the wait before it (the step intervals get longer
// past a quarter, a half, three quarters and 95 % of the slow-down, rounded half to even).
double slowDownInterval(int step, int length, double current);

// What one position of one reel pays.
struct Prize {
    std::string name;   // "Coins600", "Bike6", ...
    int coins = 0;      // 0 for a vehicle
    int highlight = 0;  // 1..9: reward1 .. reward9
};
// The prize of reel `reel` (0, 1, 2) at a position; nullopt off the nine prize positions.
std::optional<Prize> prizeAt(int reel, int quarters);

// A vehicle prize: the key it sets to 1 and the text that says so.
struct VehiclePrize {
    std::string key;
    std::string text;
};
// The vehicle a prize name unlocks; nullopt for coins.
std::optional<VehiclePrize> vehicleFor(const std::string& prizeName);

}  // namespace ks::slots
