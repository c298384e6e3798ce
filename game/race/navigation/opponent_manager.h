#pragma once
// OpponentManager: places the opponent group on a scene without the level table: group
// template 0 is created, and opponent k stands on child k of the track's opponent spawn point
// and drives the track's waypoints.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class PointsManager;
class SceneObject;

class OpponentManager : public Component {
public:
    std::vector<TemplateRef> opponents;  // group templates; the first is used
    Ref<PointsManager> pointsManager;    // the one in the scene when not set
    Ref<SceneObject> group;              // the group created at the start

    // Creates the group and places its opponents.
    void onStart() override;

private:
    void place(SceneObject& opponent, size_t slot, SceneObject* slots, SceneObject* waypoints) const;
};

}  // namespace ks
