#pragma once
// FreeModeChallengeTrigger: the hill-challenge offer on the map; the player riding in opens it.
// FreeModeHillChallengeCompleteTrigger: a hill challenge's finish; the motorcycle reaching it wins.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class FreeModeManager;

class FreeModeChallengeTrigger : public Component {
public:
    Ref<FreeModeManager> manager;
    void onTriggerEnter(Collider& other) override;
};

class FreeModeHillChallengeCompleteTrigger : public Component {
public:
    Ref<FreeModeManager> freemode;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace ks
