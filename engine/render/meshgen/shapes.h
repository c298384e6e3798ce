#pragma once
// Generators of the low-poly primitive shapes, centred on the origin (the ramp sits on y = 0).
// Boxes and ramps are flat shaded; round shapes have smooth normals.
#include "engine/core/mesh_data.h"

namespace ks::meshgen {

// A box of the given full size, 24 vertices, 12 triangles; u and v run 0..1 on every face.
MeshData box(const Vec3& size, const Color& color = {});
// A cylinder along Y of the given radius and full height with capped ends (segments >= 3).
MeshData cylinder(float radius, float height, int segments = 16, const Color& color = {});
// A UV sphere (segments >= 3 around, rings >= 2 from pole to pole).
MeshData sphere(float radius, int segments = 16, int rings = 8, const Color& color = {});
// A capsule along Y: full height includes both hemispherical ends (height >= 2 * radius).
MeshData capsule(float radius, float height, int segments = 16, int rings = 8, const Color& color = {});
// A wedge on y = 0 rising along +Z from height 0 at the back (z = -depth/2) to `size.y` at the front.
MeshData ramp(const Vec3& size, const Color& color = {});

// Appends one mesh to another (indices shifted), filling missing normals, uvs and colours.
void append(MeshData& into, const MeshData& mesh);
// A copy of the mesh moved by a rotation and offset (and scaled first).
MeshData transformed(const MeshData& mesh, const Vec3& offset, const Quat& rotation = Quat(1, 0, 0, 0),
                     const Vec3& scale = Vec3(1));
// The smallest axis-aligned box around the positions (both zero for an empty mesh).
void bounds(const MeshData& mesh, Vec3& minimum, Vec3& maximum);

}  // namespace ks::meshgen
