#pragma once
// TrackBuilder: turns a track description (content/tracks/*.json) into the track under its
// object: the road mesh ("Street", with texture coordinates), the terrain around it, the kerbs
// along the bends (drawn only), the checkpoint volumes tagged "checkpoints" in driving order
// under the waypoint container (their forward axis along the road, spanning its width), the spawn slots, the finish object (a
// cylinder, untagged until armed, so turning it about the vertical changes nothing), the
// knockout obstacles, the reset points and the AI brake and nitro zones; the road and the
// obstacles are marked for the navigation bake. It builds once, when its object is first created
// or shown, into the children named below (created when missing).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/mesh_data.h"
#include "engine/core/registry.h"
#include "game/race/track_description.h"

namespace ks {

class SceneObject;

class TrackBuilder : public Component {
public:
    // The layer of the road, the terrain and the obstacles.
    static constexpr int kGroundLayer = 10;
    // The layer of the checkpoint, finish, reset and AI-zone trigger volumes.
    static constexpr int kVolumeLayer = 9;
    // The layer of the opponents' vehicles (their templates set it).
    static constexpr int kOpponentLayer = 11;
    // Side of the square tiles the road and the ground are drawn in, metres: large enough to
    // keep the draws few, small enough that most of them lie outside the shadows' reach.
    static constexpr float kDrawTile = 250.0f;
    // Strips the road is split into across its width (see buildMeshes).
    static constexpr int kRoadStrips = 6;
    // Depth of a checkpoint volume along the road, metres: racers' sensors test their path, so
    // a thin volume still sees the fastest; thin, passing through adds little to the opponents'
    // time spent inside checkpoints, which resets them at 6 s (a quad-bike race at 45 km/h passes
    // seventy-odd checkpoints, and a metre-deep volume took 5.5 s of it).
    static constexpr float kCheckpointDepth = 0.25f;
    // How far the straight line between two checkpoints may stray from the centre line, as a
    // fraction of the road's width.
    static constexpr float kChordDeviation = 0.2f;
    // The closest two checkpoints come, metres.
    static constexpr float kShortestGap = 24.0f;
    // The furthest apart they are: the slowest opponents (40 km/h) must reach the next one well
    // within the 9 s after which a racer that touched none is put back.
    static constexpr float kLongestGap = 75.0f;
    // Bends tighter than this radius, metres, get a brake zone: a motorcycle leaned as far as it
    // goes (50 degrees) takes them only below its top speed. At 143 km/h it needs 135 m, and
    // opponents at the lean limit in longer bends than 120 m ran wide off the road.
    static constexpr float kBrakeRadius = 150.0f;
    // How far before such a bend its brake zone starts, metres.
    static constexpr float kBrakeApproach = 50.0f;
    // How far before a bend's end its brake zone ends, metres: the exit is ridden at full throttle.
    static constexpr float kBrakeRelease = 10.0f;
    // The furthest apart checkpoints are inside a brake zone, metres.
    static constexpr float kZoneGap = 36.0f;
    // Length of one box of a brake zone's chain, metres.
    static constexpr float kBrakeLink = 8.0f;

    AssetRef description;  // "tracks/track0.json"

    // Builds from the description asset; false (with a warning) when it is missing or broken.
    bool build();
    // Builds from a description given in code.
    bool build(const TrackDescription& description);
    // The built track a course (a waypoint container) belongs to: the builder on it or on one of
    // its parents, or nullptr when there is none or it is not built.
    static TrackBuilder* builtTrackOf(const SceneObject* course);
    // True once the track was built.
    bool built() const { return isBuilt; }

    // --- what was built
    const TrackDescription& trackDescription() const { return desc; }
    const CentreLine& centreLine() const { return line; }
    // The road surface, also the source of the static mesh collider and the navigation bake.
    const MeshDataPtr& roadMesh() const { return road; }
    // The ground around the road.
    const MeshDataPtr& terrainMesh() const { return terrain; }
    // The child objects the track is built into.
    SceneObject* waypointContainer() const { return part("Waypoints"); }
    SceneObject* spawnPoints() const { return part("SpawnPoints"); }
    SceneObject* finish() const { return part("Finish"); }
    SceneObject* obstacles() const { return part("Obstacles"); }
    SceneObject* resetPoints() const { return part("ResetPoints"); }
    SceneObject* brakeZones() const { return part("BrakeZones"); }
    SceneObject* nitroZones() const { return part("NitroZones"); }
    SceneObject* roadObject() const { return part("Road"); }
    SceneObject* terrainObject() const { return part("Terrain"); }

    void onCreate() override;
    void onEnable() override;

private:
    SceneObject* part(const char* name) const;
    SceneObject& ensurePart(const char* name);
    SceneObject& placeVolume(SceneObject& parent, const std::string& name, const std::string& tag, float distance,
                             float lateral, const Vec3& halfExtents);
    void buildMeshes();
    void buildKerbPart();
    void drawInTiles(SceneObject& part, const MeshData& mesh);
    void showMesh(SceneObject& part, const MeshDataPtr& mesh, const std::string& texture, Vec2 tiling,
                  float detailScale = 0);
    void buildVolumes();
    std::vector<float> checkpointDistances() const;
    float chordDeviation(float from, float to) const;
    float gridFront() const;
    std::vector<std::pair<float, float>> tightBends() const;
    std::vector<std::pair<float, float>> brakeZoneSpans() const;

    TrackDescription desc;
    CentreLine line;
    MeshDataPtr road;
    MeshDataPtr terrain;
    bool isBuilt = false;
    bool triedAsset = false;
};

}  // namespace ks
