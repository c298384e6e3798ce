#pragma once
// WaypointPathFollower: moves its object along a list of points, or along the children of a
// waypoint container in sibling order, at a steady speed, facing the way it travels. It moves
// in the physics step, so a body on the same object is carried along as a teleport each step.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class WaypointPathFollower : public Component {
public:
    float speed = 5.0f;                // metres per second along the path
    bool loop = true;                  // true: after the last point go on to the first; false: stop there
    bool faceTravelDirection = true;   // turn the object to look along its motion
    float turnSpeed = 0.0f;            // degrees per second for that turn; 0 turns at once
    std::vector<Vec3> points;          // the path in world space, used when no container is set
    Ref<SceneObject> waypointContainer;  // when set, its children's positions are the path

    // --- path
    // Follows a list of world points from the first one.
    void setPath(std::vector<Vec3> path);
    // Follows the children of a container (read live every step) from the first one.
    void setPathContainer(SceneObject* container);
    // Forgets the path; the object stays where it is.
    void clear();
    // Number of points on the path.
    size_t pointCount() const;

    // --- running
    // Starts again from the first point (moving there from where the object is).
    void start();
    // True while there is a path and a once-path has not reached its end.
    bool isRunning() const { return pointCount() > 0 && !reachedEnd; }
    // True when a once-path has reached its last point.
    bool finished() const { return reachedEnd; }
    // The index of the point being travelled to.
    int currentIndex() const { return targetIndex; }
    // Number of times the path wrapped from its last point to its first.
    int lapCount() const { return laps; }

    // Moves speed x step along the path, passing as many points as that covers.
    void onPhysicsStep() override;

private:
    Vec3 pointAt(size_t index) const;
    void face(const Vec3& direction, float step);

    int targetIndex = 0;
    int laps = 0;
    bool reachedEnd = false;
};

}  // namespace ks
