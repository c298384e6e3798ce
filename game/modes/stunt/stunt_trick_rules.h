#pragma once
// The speed gates and slow-motion lengths of the stunt volumes. Waits run on scaled game time,
// so at half speed a 1 s flip lasts 2 s of real time.
namespace ks::stunt_rules {

// A flip volume plays its flip only above this speed (exactly 60 does nothing).
inline constexpr float kFlipMinimumSpeed = 60.0f;
// A bike leaving a jump ramp gets slow motion and rider tricks only above this speed.
inline constexpr float kJumpRampMinimumSpeed = 50.0f;
inline constexpr float kSlowMotionScale = 0.5f;
// Scaled seconds a flip keeps the controller off and time slowed.
inline constexpr float kFlipScaledSeconds = 1.0f;
// Scaled seconds of a ramp jump's slow motion.
inline constexpr float kJumpRampScaledSeconds = 1.4f;

inline bool flipVolumeAccepts(float speed) { return speed > kFlipMinimumSpeed; }
// The quad bike's ramp branch (camera and canvas only, no slow motion) runs at any speed.
inline bool jumpRampAccepts(bool quadBike, float speed) { return quadBike || speed > kJumpRampMinimumSpeed; }

}  // namespace ks::stunt_rules
