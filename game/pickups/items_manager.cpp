/*
 * Registers a marker without fields; NOSManager only checks for its presence.
 */
#include "game/pickups/items_manager.h"

#include "engine/core/registry.h"

namespace ks {

KS_REGISTER_COMPONENT(ItemsManager) {}

}  // namespace ks
