#pragma once
// The one way the minimap camera and its icons track a racer: over the racer at their own
// height, looking straight down, turned to the racer's heading (relative to its parent).
namespace ks {

class SceneObject;
class Transform;

// Places `follower` over `target` (keeping its own height), pitch 90, the target's heading.
void followTopDown(Transform& follower, const SceneObject& target);

}  // namespace ks
