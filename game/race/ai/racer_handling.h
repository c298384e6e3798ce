#pragma once
// What the opponents' AI does to a racer beyond its driving inputs: putting it somewhere on the
// track, throwing its rider off, putting the rider back, and the boost of a nitro zone. Each works
// on whichever vehicle controller the racer carries.
#include "engine/core/math.h"

namespace ks {

class SceneObject;

// Moves the racer to a pose (a reset); a physics body keeps only its speed along the new heading
// and stops spinning, so a racer put back while riding carries on and a fallen one starts still.
void placeRacer(SceneObject& racer, const Vec3& position, const Quat& rotation);
// Marks the racer's vehicle crashed (its rider is down); false when it has no vehicle that can.
bool crashRacer(SceneObject& racer);
// Clears the crash of a racer whose rider is back on; a motorcycle only clears it upright.
void recoverRacer(SceneObject& racer);
// Switches the vehicle's boost (the motorcycle's nitro, the car's boost input) on or off.
void setRacerBoost(SceneObject& racer, bool on);

}  // namespace ks
