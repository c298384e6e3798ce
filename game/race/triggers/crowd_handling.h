#pragma once
// CrowdHandling: a crowd that does not cheer in step with every other crowd: its animation is
// stopped at the start and restarted after a random whole number of seconds from 1 to 9.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class ClipPlayer;

class CrowdHandling : public Component {
public:
    // The crowd's animation (the player on this object when not set).
    Ref<ClipPlayer> anim;

    // Stops the animation and schedules its restart.
    void onStart() override;
    // Plays the crowd's default clip from its start.
    void startCheering();
    // The delay drawn at the start, in seconds.
    int startDelay() const { return delay; }

private:
    int delay = 0;
};

}  // namespace ks
