#pragma once
// The adventure motorcycle's small rules, kept apart from the components so they can be checked
// on their own: flip counting from the body's roll, the engine note's pitch and the reward.
namespace ks {

// The adventure course's two physics layers: the bike's parts and the rider's limbs.
inline constexpr int kMotorcycleLayer = 20;
inline constexpr int kRagdollLayer = 21;

// Counts whole turns of the body about the travel plane's normal. A turn counts once the body
// has passed upside down (roll in (210, 220)) and then comes round near level again (past 320
// or below 30) in either direction; passing both marks in one turn still counts once.
class FlipCounter {
public:
    // Feeds this frame's roll in degrees [0, 360); true when a flip completes now and counts
    // (`crashed`: the turn ends but is not counted).
    bool step(float roll, bool crashed);
    bool armed() const { return flip; }
    void reset() { flip = false; }

private:
    bool flip = false;
};

// The engine note: pitch rises with the rear wheel's spin while the throttle is held and falls
// by 2 per second otherwise; it always stays within [kMinPitch, kMaxPitch].
inline constexpr float kMinPitch = 0.5f;
inline constexpr float kMaxPitch = 1.8f;
// The input step's pitch: `wheelSpinSquared` is the rear wheel's squared angular speed.
float throttlePitch(float pitch, bool accelerating, float wheelSpinSquared, float speed, float dt);
// The sound step's pitch, run every frame whatever the state.
float soundPitch(float pitch, float dt);

// Coins for a finished run: int(air time x 2 + flips x 100 + 400).
int adventureReward(float airTime, int flips);

}  // namespace ks
