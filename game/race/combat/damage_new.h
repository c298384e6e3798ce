#pragma once
// DamageNew: the hit moment of the player's kick. The kick schedules GiveDamage on it for the
// instant the swinging leg reaches the rider beside; it passes the hit on to the kick manager.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class PlayerKickManager;
class SceneObject;

class DamageNew : public Component {
public:
    Ref<SceneObject> playerCode;          // the object carrying the kick manager
    Ref<PlayerKickManager> kickManager;  // its PlayerKickManager (found there when empty)

    // The kick's hit: forwards to PlayerKickManager::EnemyDamage.
    void GiveDamage();
};

}  // namespace ks
