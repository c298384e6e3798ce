/*
 * Supplies the constants that set the three reels apart, while their shared behaviour stays in
 * SlotReel.
 */
#include "game/menus/rewards/rows.h"

#include "game/foundation/settings_keys.h"
#include "game/menus/rewards/slot_machine_control.h"

namespace ks {

// The table is static, so the returned reference stays valid after the call.
const ReelLayout& Rows::layout() const {
    static constexpr ReelLayout reel{"Slot1", 0, 50, keys::spinClick1, keys::timerIsRunning, keys::savedLastTime, "Row"};
    return reel;
}

const ReelLayout& Rows1::layout() const {
    static constexpr ReelLayout reel{"Slot2", 1, 30, keys::spinClick2, keys::timerIsRunning1, keys::savedLastTime1, "Row1"};
    return reel;
}

const ReelLayout& Rows2::layout() const {
    static constexpr ReelLayout reel{"Slot3", 2, 30, keys::spinClick3, keys::timerIsRunning2, keys::savedLastTime2, ""};
    return reel;
}

// One shared describe keeps the three reels' registered members the same.
KS_REGISTER_COMPONENT(Rows) { SlotReel::describe(type); }
KS_REGISTER_COMPONENT(Rows1) { SlotReel::describe(type); }
KS_REGISTER_COMPONENT(Rows2) { SlotReel::describe(type); }

}  // namespace ks
