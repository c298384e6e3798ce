#pragma once
// Banner: marks a screen that has a banner slot; it asks the ad wrapper for nothing.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class Banner : public Component {
public:
    bool isBanner = false;
    bool auto_handling = false;
};

}  // namespace ks
