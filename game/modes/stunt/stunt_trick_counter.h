#pragma once
// StuntTrickCounter: the stunt HUD's trick count. Every physics step it feeds the player's
// vehicle, whichever it is now (a respawn replaces it), to a StuntTrickTracker, so flips, rolls
// and spins are counted from what the vehicle really did in the air; a landing shows the tricks
// of that jump and adds them to the level's totals, which the result and the run report show.
// A ride on a loop or spiral path is no trick, and neither is a respawn's jump across the level.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/modes/stunt/stunt_trick_tracker.h"

namespace ks {

class SceneObject;

class StuntTrickCounter : public Component {
public:
    static Ref<StuntTrickCounter> instance;
    // Seconds a landed trick's name stays on screen.
    static constexpr double kFlashSeconds = 1.5;
    // A move further than this in one step is a respawn, not a jump.
    static constexpr float kTeleportMetres = 8.0f;

    Ref<SceneObject> tricksText;     // "FLIPS n"
    Ref<SceneObject> trickFlashText; // the last jump's tricks, for a moment
    Ref<SceneObject> airText;        // the last jump's air time
    Ref<SceneObject> slowMotionText; // shown while a trick slows time

    int totalFlips() const { return flips; }
    float totalAirSeconds() const { return airSeconds; }
    float rideSeconds() const { return riding; }
    // The level is won: the clock and the count stop.
    void finishRide() { finished = true; }
    // Hides the trick flash.
    void hideFlash();

    // What a landed jump shows ("BACKFLIP x2 + SPIN"), empty for a jump without tricks.
    static std::string describe(const StuntJump& jump);

    void onCreate() override;
    void onDestroy() override;
    void onPhysicsStep() override;

private:
    void landed(const StuntJump& jump);

    StuntTrickTracker tracker;
    Ref<SceneObject> followed;
    Vec3 lastPosition{0};
    int flips = 0;
    float airSeconds = 0;
    float riding = 0;
    bool finished = false;
};

}  // namespace ks
