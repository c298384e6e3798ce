#pragma once
// MapHandler: marks the object that holds the map's pieces in a scene; it has no behaviour.
#include "engine/core/component.h"

namespace ks {

class MapHandler : public Component {};

}  // namespace ks
