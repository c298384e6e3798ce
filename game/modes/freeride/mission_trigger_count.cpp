/*
 * Makes the mission number of a start marker available as registered data.
 */
#include "game/modes/freeride/mission_trigger_count.h"

#include "engine/core/registry.h"

namespace ks {

KS_REGISTER_COMPONENT(MissionTriggerCount) { type.field("num", &MissionTriggerCount::num); }

}  // namespace ks
