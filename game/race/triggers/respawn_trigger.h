#pragma once
// RespawnTrigger: a volume that puts a motorcycle rider who fell into it back on the track, one
// second after entering, through the bike camera's respawn. A quad bike entering it is left alone.
#include "engine/core/component.h"

namespace ks {

class RespawnTrigger : public Component {
public:
    // A body whose root is tagged "Player" schedules the respawn one second later.
    void onTriggerEnter(Collider& other) override;
    // The respawn itself: for the motorcycle, the bike camera's `reset`; for the quad bike nothing.
    void respawnPlayer();
};

}  // namespace ks
