#pragma once
// The kick as the rider shows it: the animator's "KickRight" or "KickLeft" trigger where the
// rider has an animator, and the figure's leg swinging out to that side.
namespace ks {

class SceneObject;

// Plays the kick on the rider shown on `racer` (a vehicle root).
void playKickAnimation(SceneObject& racer, bool right);

}  // namespace ks
