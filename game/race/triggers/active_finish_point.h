#pragma once
// ActiveFinishPoint: a finish object that exists only on the first level of the chosen career,
// and not in the career variant "currentMode" 1.
#include "engine/core/component.h"

namespace ks {

class ActiveFinishPoint : public Component {
public:
    // True when the object stays: the level menu's level is 0 and "currentMode" is not 1.
    static bool keptFor(int selectedLevel, int currentMode);
    // Hides its own object unless it is kept.
    void onStart() override;
};

}  // namespace ks
