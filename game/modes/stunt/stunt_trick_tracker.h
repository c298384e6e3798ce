#pragma once
// StuntTrickTracker: measures one jump from the vehicle's own orientation, step by step. Flips are
// turns about the vehicle's right axis, barrel rolls about its forward axis and spins about its up
// axis, each summed from the change of orientation between two physics steps while airborne, so
// a jump that starts tilted, or turns about two axes at once, counts what the vehicle really did.
// The landing is judged on the first grounded step: upright enough means clean, else a crash.
#include "engine/core/math.h"

namespace ks {

// The trick kinds a stunt ramp names, in this order (stored as ints in scenes).
enum class Flips { frontflip = 0, backFlip = 1, rightFlip = 2, leftFlip = 3 };

// What one finished jump was worth.
struct StuntJump {
    float airSeconds = 0.0f;  // scaled game time from take-off to touch-down
    int frontFlips = 0;       // full turns nose-down about the right axis
    int backFlips = 0;        // full turns nose-up
    int rightRolls = 0;       // full barrel rolls to the right
    int leftRolls = 0;        // full barrel rolls to the left
    int spins = 0;            // full turns about the vehicle's up axis, either way
    bool crashed = false;     // landed too far from upright

    int tricks() const { return frontFlips + backFlips + rightRolls + leftRolls + spins; }
};

class StuntTrickTracker {
public:
    // A landing within this many degrees of upright (body up against world up) is clean: a bike
    // coming down nose-high or on its back wheel first still lands on two wheels.
    static constexpr float kCleanLandingDegrees = 60.0f;
    // A turn counts as full this many degrees short of 360: a flip landed a little under-rotated
    // is still a flip to the player.
    static constexpr float kFullTurnSlackDegrees = 40.0f;
    // Air shorter than this is a bump in the road, not a jump.
    static constexpr float kMinimumAirSeconds = 0.2f;

    // Feeds one physics step: the vehicle's world rotation, whether any wheel touches ground, and
    // the scaled step length. Returns true on the step that ends a jump; `lastJump()` then holds it.
    bool step(const Quat& rotation, bool grounded, float scaledSeconds);

    bool airborne() const { return inAir; }
    const StuntJump& lastJump() const { return finished; }
    // The jump still in the air, counted so far (for a live counter on screen).
    StuntJump current() const;
    // Forgets any jump in progress, e.g. after a respawn put the vehicle elsewhere.
    void reset();

private:
    StuntJump judge(const Quat& landing) const;

    bool hasPrevious = false;
    bool inAir = false;
    Quat previous{1, 0, 0, 0};
    float airSeconds = 0.0f;
    // Summed signed turns in degrees about the body's right, forward and up axes.
    float pitchDegrees = 0.0f;
    float rollDegrees = 0.0f;
    float yawDegrees = 0.0f;
    StuntJump finished;
};

}  // namespace ks
