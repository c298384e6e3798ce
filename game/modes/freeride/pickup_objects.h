#pragma once
// PickupObjects: the cargo kind of a pick-up or drop zone: "Barrels", "Box", anything else wood.
#include <string>

#include "engine/core/component.h"

namespace ks {

class PickupObjects : public Component {
public:
    std::string objName;
};

}  // namespace ks
