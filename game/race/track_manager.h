#pragma once
// TrackManager: the gameplay scene's track set. Per track number 0..4: the waypoint container
// (checkpoint volumes in driving order), the spawn-slot object, the track root (inactive until
// chosen) and the finish object. Container 4 doubles as the course of the one-opponent race.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class TrackManager : public Component {
public:
    int track = 0;
    std::vector<Ref<SceneObject>> waypoints;
    std::vector<Ref<SceneObject>> spawnpoints;
    std::vector<Ref<SceneObject>> tracks;
    std::vector<Ref<SceneObject>> finish_points;
    std::vector<Ref<SceneObject>> finish_points_New;
    // --- free-ride missions and cargo transport
    std::vector<Ref<SceneObject>> missionPositions;  // start points of missions 1..5 (entry 0 unused)
    Ref<SceneObject> transportAreaPoint;     // where the cargo-trolley quad bike is put
    Ref<SceneObject> transportOutAreaPoint;  // where the player's own vehicle comes back

    // The waypoint container of track `number`, or nullptr when there is none.
    SceneObject* waypointContainer(int number) const { return at(waypoints, number); }
    // The spawn-slot object of track `number`, or nullptr.
    SceneObject* spawnPointObject(int number) const { return at(spawnpoints, number); }
    // The root object of track `number`, or nullptr.
    SceneObject* trackRoot(int number) const { return at(tracks, number); }
    // The finish object of track `number`, or nullptr.
    SceneObject* finishPoint(int number) const { return at(finish_points, number); }
    // The start point of free-ride mission `number`, or nullptr.
    SceneObject* missionPosition(int number) const { return at(missionPositions, number); }

private:
    static SceneObject* at(const std::vector<Ref<SceneObject>>& list, int number) {
        return number >= 0 && number < static_cast<int>(list.size()) ? list[number].get() : nullptr;
    }
};

}  // namespace ks
