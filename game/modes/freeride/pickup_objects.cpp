/*
 * Makes the cargo kind of a zone available as registered data.
 */
#include "game/modes/freeride/pickup_objects.h"

#include "engine/core/registry.h"

namespace ks {

KS_REGISTER_COMPONENT(PickupObjects) { type.field("objName", &PickupObjects::objName); }

}  // namespace ks
