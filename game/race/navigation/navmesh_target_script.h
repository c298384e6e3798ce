#pragma once
// navmesh_target_Script: a free-ride AI rider that roams its points in a loop on the
// navigation mesh. Within 5 units of the point it is heading for it moves on to the next one,
// from the last back to the first, at a speed drawn once between minSpeed and maxSpeed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class NavMeshAgent;
class SceneObject;

class navmesh_target_Script : public Component {
public:
    // The rider started last.
    static Ref<navmesh_target_Script> Instance;

    // Scenes set these two; the roaming itself does not need them.
    Ref<SceneObject> playersSpawnObj;
    int RanDom_Num = 0;
    // A container whose children are the points, used when ai_Positions is empty.
    Ref<SceneObject> AI_positions;
    // Index of the point being driven to.
    int count = 0;
    std::vector<Ref<SceneObject>> ai_Positions;
    // Distance to point `count`, measured every physics step.
    float Distance = 0;
    Ref<SceneObject> playerTarget, currentTarget;
    float minSpeed = 8, maxSpeed = 12;  // the agent's speed is drawn between them

    // Within this distance of its point the rider moves on to the next one.
    static constexpr float kArrivalDistance = 5.0f;

    // --- driving
    // Sends the agent to point `count` again (the first destination, and the re-send volumes).
    void goToCurrentPoint();
    // The agent on this object, or nullptr.
    NavMeshAgent* agent() const;

    // Registers as Instance, starts at point 0, draws the speed, sends the rider off after 1.2 s.
    void onStart() override;
    // Measures the distance and moves on to the next point on arrival.
    void onPhysicsStep() override;

private:
    bool validPoint(int index) const;
};

}  // namespace ks
