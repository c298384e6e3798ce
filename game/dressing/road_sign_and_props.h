#pragma once
// Trackside volumes that react to the player: a road sign that flashes its warning on the HUD,
// and props that are switched on only while the player passes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace ks {

class SceneObject;

// showDirectionIndication: the first time the player rides in, the volume switches its trigger
// off and blinks the HUD's road sign: left turn, else right turn, else bumpy road (none set: no
// sign). Shown at once, hidden after 0.5 s, shown after 1.0 s, hidden after 1.5 s.
class showDirectionIndication : public Component {
public:
    bool isLeftTurn = false, isRightTurn = false, isBumpyRoad = false;

    void onTriggerEnter(Collider& other) override;

private:
    Routine blink(Ref<SceneObject> sign);
};

// PropsActivator: the first time the player rides in, shows every object of `ObjectToActivate`,
// switches its trigger off, and hides them all again 5 s later.
class PropsActivator : public Component {
public:
    std::vector<Ref<SceneObject>> ObjectToActivate;
    static constexpr double kShowTime = 5.0;

    // Hides every object of `ObjectToActivate` (the timed end).
    void HideProps();

    void onTriggerEnter(Collider& other) override;
};

}  // namespace ks
