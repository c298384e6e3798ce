#pragma once
// RoadStrip: a road drawn along a spline written in content (control points in the object's own
// space), filling the MeshRenderer on its object. Physics can collide with the same mesh.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/meshgen/road.h"

namespace ks {

class RoadStrip : public Component {
public:
    std::vector<Vec3> controlPoints;
    bool closed = false;
    float width = 10;
    std::vector<float> banking;  // degrees per control point; positive lowers the right edge
    float spacing = 2;
    float textureLength = 10;
    float kerbWidth = 0;
    float kerbLength = 4;
    Color color{0.45f, 0.46f, 0.5f, 1};

    // The generator settings these fields describe.
    meshgen::RoadSpec description() const;
    // Generates the mesh again (after changing the fields); warns when there are too few points.
    void rebuild();

    void onCreate() override { rebuild(); }
};

}  // namespace ks
