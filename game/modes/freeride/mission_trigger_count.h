#pragma once
// MissionTriggerCount: the mission number a start marker stands for.
#include "engine/core/component.h"

namespace ks {

class MissionTriggerCount : public Component {
public:
    int num = 0;
};

}  // namespace ks
