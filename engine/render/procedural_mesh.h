#pragma once
// ProceduralMesh: fills the MeshRenderer on its object with a generated primitive (adding the
// renderer when there is none), so content can build props and placeholder vehicles from boxes,
// cylinders, spheres, capsules and ramps.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

enum class ProceduralShape { Box, Cylinder, Sphere, Capsule, Ramp };

class ProceduralMesh : public Component {
public:
    ProceduralShape shape = ProceduralShape::Box;
    Vec3 size{1, 1, 1};   // box and ramp: full size in metres
    float radius = 0.5f;  // cylinder, sphere, capsule
    float height = 1;     // cylinder and capsule: full height
    int segments = 16;    // around the round shapes
    int rings = 8;        // sphere and capsule, pole to pole
    Color vertexColor{1, 1, 1, 1};

    // Generates the mesh again from the current settings.
    void rebuild();

    void onCreate() override { rebuild(); }
};

}  // namespace ks

KS_ENUM(ks::ProceduralShape, {ks::ProceduralShape::Box, "Box"}, {ks::ProceduralShape::Cylinder, "Cylinder"},
        {ks::ProceduralShape::Sphere, "Sphere"}, {ks::ProceduralShape::Capsule, "Capsule"},
        {ks::ProceduralShape::Ramp, "Ramp"});
