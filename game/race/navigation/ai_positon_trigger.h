#pragma once
// AI_positon_Trigger: a volume that puts a free-ride AI rider who strayed into it back on its
// way: the rider is sent to its current point again on entering and while it stays inside.
#include "engine/core/component.h"

namespace ks {

class SceneObject;

class AI_positon_Trigger : public Component {
public:
    // A body entering, and each step it stays inside, re-sends its rider.
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    // Re-sends the rider of `body` when its root is tagged "AI_freemode"; false otherwise.
    bool resend(SceneObject& body);
};

}  // namespace ks
