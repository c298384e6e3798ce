#pragma once
// AutoResetStuntMode: a reset volume (a pit's floor). The vehicle that lands in it goes back to its
// last checkpoint without losing a life. The quad bike is put back too: left in the pit it could
// never leave it.
#include "engine/core/component.h"

namespace ks {

class AutoResetStuntMode : public Component {
public:
    void onTriggerEnter(class Collider& other) override;
};

}  // namespace ks
