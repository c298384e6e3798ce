#pragma once
// LowMemory: one for the whole run. On a small device it listens for the system's low-memory
// notice and cuts the resolution to 70 % of what it is, down to a floor, each time one comes.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class LowMemory : public Component {
public:
    void onEnable() override;
    void onDestroy() override;

    // What a low-memory notice does: 70 % of the current resolution, not full screen.
    void OnLowMemory();

    static Ref<LowMemory> instance;

private:
    bool subscribed = false;
};

}  // namespace ks
