#pragma once
// The bike HUD's rules as plain functions: which gear number the HUD shows for a speed, the gear
// letter and its colour for either gearbox, the tachometer needle angle, the nitro bar.
#include <string>

#include "engine/core/math.h"

namespace ks::bike_hud {

// The gear letter of the HUD and the colour it is drawn in.
struct GearLabel {
    std::string text;
    Color color;
};

// What the HUD reads from the controller in one refresh.
struct GearReading {
    float speed = 0;         // km/h
    int controllerGear = 1;  // the controller's current gear (0 reverse)
    bool neutral = false;
    bool automatic = true;
};

inline const Color kGreen{0, 1, 0, 1};
inline const Color kRed{1, 0, 0, 1};
inline const Color kCyan{0, 1, 1, 1};
inline const Color kWhite{1, 1, 1, 1};

// The gear number shown for a speed shown as `shownSpeed` (the truncated km/h): the controller's
// own gear up to 30, then 2, 3, 4 and 5 above 30, 80, 120 and 180. Below 1 the previous number stays.
int shownGear(int shownSpeed, int controllerGear, int previous);
// The gear letter and colour: automatic "N" cyan at a standstill, "R" red, else the number in
// green; manual "N" white in neutral, the number in green in gear, "R" red in reverse.
GearLabel gearLabel(int gearShown, const GearReading& reading);
// The tachometer needle angle, degrees: revolutions / 35 - 173, held within -160..90.
float needleAngle(float revolutions);
// The nitro bar's fill for a reserve (full at 100), 0..1.
float nitroFill(float reserve);
// True when the reserve is too low to keep the nitro flag (below 2).
bool nitroExhausted(float reserve);

}  // namespace ks::bike_hud
