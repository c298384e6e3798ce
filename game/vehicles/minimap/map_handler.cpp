/*
 * Registers a component that exposes no fields or operations.
 */
#include "game/vehicles/minimap/map_handler.h"

#include "engine/core/registry.h"

namespace ks {

KS_REGISTER_COMPONENT(MapHandler) {}

}  // namespace ks
