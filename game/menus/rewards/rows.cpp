#include "game/menus/rewards/rows.h"

#include "game/foundation/settings_keys.h"
#include "game/menus/rewards/slot_machine_control.h"

namespace ks {

const ReelSpec& Rows::spec() const {
    static constexpr ReelSpec reel{"Slot1", 0, 50, keys::spinClick1, keys::timerIsRunning, keys::savedLastTime, "Row"};
    return reel;
}

const ReelSpec& Rows1::spec() const {
    static constexpr ReelSpec reel{"Slot2", 1, 30, keys::spinClick2, keys::timerIsRunning1, keys::savedLastTime1, "Row1"};
    return reel;
}

const ReelSpec& Rows2::spec() const {
    static constexpr ReelSpec reel{"Slot3", 2, 30, keys::spinClick3, keys::timerIsRunning2, keys::savedLastTime2, ""};
    return reel;
}

KS_REGISTER_COMPONENT(Rows) { SlotReel::describe(type); }
KS_REGISTER_COMPONENT(Rows1) { SlotReel::describe(type); }
KS_REGISTER_COMPONENT(Rows2) { SlotReel::describe(type); }

}  // namespace ks
