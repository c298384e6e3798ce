#pragma once
// TrackScenery: dresses a built circuit: clusters of trees, bushes and rocks beyond the run-off,
// concrete barriers and tyre walls on the outside of the bends, a grandstand with its crowd
// beside the start straight, the start / finish gantry and banners along the lap. It sits on a
// child of the TrackBuilder's object and builds once the track is built. The renderer has no
// instancing, so every prop of a stretch of the lap is merged into one mesh: a few draw calls
// for the whole dressing, and the stretches behind the camera are culled whole.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/mesh_data.h"
#include "engine/core/ref.h"

namespace ks {

class CentreLine;
class MeshRenderer;
class TrackBuilder;

class TrackScenery : public Component {
public:
    // --- settings read from content
    float density = 1;            // scales how many tree clusters stand along the lap
    float stretchLength = 120;    // metres of lap merged into one mesh
    float runOff = 10;            // metres of clear ground beyond each road edge
    float bendRadius = 220;       // bends tighter than this (metres) get barriers on the outside
    // Stretches further than this from the main camera are not drawn: at that range a tree is a
    // few pixels, and the software renderer spends its time on what is near.
    float drawDistance = 450;

    // --- state
    bool built() const { return isBuilt; }
    // The merged meshes, one per stretch that has props.
    std::vector<SceneObject*> stretches() const;

    // Ground height under a point of the track's own space, read from the built terrain grid.
    static float groundHeight(const MeshData& terrain, float x, float z);

    void onFrame() override;
    void onLateFrame() override;

private:
    struct Stretch {
        Ref<MeshRenderer> renderer;
        Vec3 centre{0};
        float radius = 0;
    };
    void build(TrackBuilder& builder);
    bool isBuilt = false;
    std::vector<Stretch> parts;
};

}  // namespace ks
