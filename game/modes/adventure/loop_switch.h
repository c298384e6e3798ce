#pragma once
// LoopSwitch: a trigger volume of a loop on an adventure course. A side-on loop's way in and way
// out cross in the travel plane, so the loop is built in two halves: the climb and the descent.
// The volume before the loop shows the climb and hides the descent (the rider comes in under
// it), the one at the top swaps them so the descent carries the rider down and out, past where
// the climb began. The volumes also tell the autopilot that it rides a loop.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class LoopSwitch : public Component {
public:
    std::string tagToCheck = "Player";
    std::vector<Ref<SceneObject>> show;
    std::vector<Ref<SceneObject>> hide;
    // The autopilot rides loop-wise (full throttle, no lean) from a volume that sets `loopStart`
    // to one that sets `loopEnd`.
    bool loopStart = false;
    bool loopEnd = false;

    void onTriggerEnter(Collider& other) override;
    // What a rider passing the volume does (also for buttons and tests).
    void pass();
};

}  // namespace ks
