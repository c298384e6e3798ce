#pragma once
// Navmesh_desitinationSetting: on the single opponent of the race against one opponent. One
// second after it appears it sends the opponent's navigation agent to the spawn manager's
// MultiPlayer_Destination; once released at the start signal its wheel objects spin with the
// agent's speed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class NavMeshAgent;
class SceneObject;

class Navmesh_desitinationSetting : public Component {
public:
    // The wheel objects that spin about their own x axis.
    std::vector<Ref<SceneObject>> wheels;
    float wheelRadius = 0.35f;  // metres, for the spin rate

    // --- the drive
    // Schedules the destination one second after the start.
    void onStart() override;
    // Sends the agent to MultiPlayer_Destination; false (with a log line) when either is missing.
    bool setDestination();
    // The agent on this object or below it, or nullptr.
    NavMeshAgent* agent() const;

    // --- the wheels
    // Lets the wheels spin from now on (the start signal).
    void releaseWheels() { wheelsReleased = true; }
    // True once released.
    bool wheelsSpin() const { return wheelsReleased; }
    // Turns the released wheels by the distance the agent rolled this frame.
    void onFrame() override;

private:
    bool wheelsReleased = false;
};

}  // namespace ks
