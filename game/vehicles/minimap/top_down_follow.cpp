/*
 * Takes only x, z and local yaw from the target; its pitch and roll are dropped, so a leaning bike
 * doesn't tilt the map.
 */
#include "game/vehicles/minimap/top_down_follow.h"

#include "engine/core/scene_object.h"

namespace ks {

void followTopDown(Transform& follower, const SceneObject& target) {
    const Transform& followed = target.transform();
    const Vec3 at = followed.position();
    follower.setPositionAndRotation(Vec3(at.x, follower.position().y, at.z),
                                    quatFromEuler(Vec3(90, followed.localEulerAngles().y, 0)));
}

}  // namespace ks
