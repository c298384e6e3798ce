#pragma once
// AdsTrigger_Script: a volume on the free-ride map; when the player rides into it the ad
// countdown starts at once (unless one already runs), and the free ride's phone may ring from
// then on.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class AdsTrigger_Script : public Component {
public:
    void onTriggerEnter(Collider& other) override;
};

}  // namespace ks
