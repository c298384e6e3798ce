/*
 * Turns one refresh of controller values into what the bike HUD draws, without keeping state: the
 * previous gear number is handed in by the caller.
 */
#include "game/vehicles/bike_hud_rules.h"

#include <algorithm>
#include <cmath>

namespace ks::bike_hud {

int shownGear(int shownSpeed, int controllerGear, int previous) {
    if (shownSpeed < 1) return previous;
    if (shownSpeed <= 30) return controllerGear;
    if (shownSpeed <= 80) return 2;
    if (shownSpeed <= 120) return 3;
    if (shownSpeed <= 180) return 4;
    return 5;
}

GearLabel gearLabel(int gearShown, const GearReading& reading) {
    const std::string number = std::to_string(gearShown);
    if (reading.automatic) {
        if (gearShown > 0 && reading.speed > 1) return {number, kGreen};
        if (reading.speed > 1) return {"R", kRed};
        return {"N", kCyan};
    }
    if (reading.neutral) return {"N", kWhite};
    if (reading.controllerGear != 0) return {number, kGreen};
    return {"R", kRed};
}

float needleAngle(float revolutions) {
    if (!std::isfinite(revolutions)) return -160;
    // The limits take over below 455 and above 9205 revolutions; 3500 gives 100 - 173 = -73
    // degrees.
    return std::clamp(revolutions / 35.0f - 173.0f, -160.0f, 90.0f);
}

float nitroFill(float reserve) {
    if (!std::isfinite(reserve)) return 0;
    return std::clamp(reserve / 100.0f, 0.0f, 1.0f);
}

// The negated comparison makes a NaN reserve count as exhausted, which a plain "below 2" test
// would not.
bool nitroExhausted(float reserve) { return !(reserve >= 2.0f); }

}  // namespace ks::bike_hud
