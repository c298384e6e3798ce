#pragma once
// A road strip along a centre-line spline (Catmull-Rom through the control points) with width,
// banking, kerbs and texture coordinates: u runs 0 at the left edge to 1 at the right edge,
// v counts texture repeats along the road.
#include <vector>

#include "engine/core/mesh_data.h"

namespace ks::meshgen {

struct RoadSpec {
    std::vector<Vec3> controlPoints;  // at least two
    bool closed = false;              // a loop: the last point joins the first
    float width = 10;                 // metres from edge to edge
    // Degrees of roll per control point, interpolated between them (empty: flat; one value:
    // everywhere). Positive lowers the right edge.
    std::vector<float> banking;
    float spacing = 2;          // metres between cross-sections
    float textureLength = 10;   // metres of road per texture repeat (v)
    float kerbWidth = 0;        // metres of kerb outside each edge (0: none)
    float kerbLength = 4;       // metres per kerb colour stripe
    Color color{0.45f, 0.46f, 0.5f, 1};
    Color kerbColor{0.85f, 0.15f, 0.12f, 1};
    Color kerbAlternateColor{0.95f, 0.95f, 0.95f, 1};
};

// One cross-section of the road.
struct RoadFrame {
    Vec3 position;  // on the centre line
    Vec3 forward;   // along the road
    Vec3 right;     // across, tilted by the banking
    Vec3 up;        // the road surface's normal
    float distance = 0;  // metres from the start along the centre line
    float banking = 0;   // degrees
};

// The cross-sections every `spacing` metres along the road (the last one at the end, or back at
// the start for a loop); empty with fewer than two distinct control points.
std::vector<RoadFrame> sampleRoad(const RoadSpec& description);
// The whole road as one mesh.
MeshData buildRoad(const RoadSpec& description);
// The road cut into pieces of about `chunkLength` metres, so far pieces can be culled.
std::vector<MeshData> buildRoadChunks(const RoadSpec& description, float chunkLength);
// The length of the centre line in metres.
float roadLength(const RoadSpec& description);

}  // namespace ks::meshgen
