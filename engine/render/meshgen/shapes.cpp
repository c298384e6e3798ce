/*
 * Builds indexed triangle meshes for simple solids and provides the operations that combine, move
 * and measure them. The box and ramp are put together from flat faces with their own vertices,
 * while the cylinder, sphere and capsule hand a (radius, y) profile to one routine that sweeps it
 * about Y. Triangles are ordered so that cross(second - first, third - first) points out of the
 * solid, and append and transformed preserve that order. Vertex attributes are parallel arrays
 * matched by index, so code that adds a position must add a normal, uv and colour too.
 */
#include "engine/render/meshgen/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace ks::meshgen {

namespace {

// Adds a flat quad whose corners are given clockwise seen from outside.
void addFlatQuad(MeshData& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color) {
    // The corner order alone decides which way the face looks. For a front face with a = (1,0,0),
    // b = (1,1,0), c = (0,1,0) the edges are (0,1,0) and (-1,1,0), whose cross product is (0,0,1),
    // towards +Z.
    const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
    const Vec3 corners[4] = {a, b, c, d};
    // The first corner is the texture origin; v runs from a to b and u from b to c.
    const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uvs[i]);
        mesh.colors.push_back(color);
    }
    // Both triangles share the a-c diagonal and keep the order used for the normal. The base is
    // needed because the mesh may already hold other faces.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + k);
}

// The three-cornered counterpart of the quad, with the same rule for corner order and the uvs of
// the quad's first three corners.
void addFlatTriangle(MeshData& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Color& color) {
    const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
    const Vec3 corners[3] = {a, b, c};
    const Vec2 uvs[3] = {{0, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 3; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uvs[i]);
        mesh.colors.push_back(color);
    }
    for (uint32_t k : {0u, 1u, 2u}) mesh.indices.push_back(base + k);
}

// A surface of revolution about Y from a profile of (radius, y) points listed bottom to top;
// `normals` gives the profile's outward normal in the (radial, y) plane at each point.
void addRevolution(MeshData& mesh, const std::vector<Vec2>& profile, const std::vector<Vec2>& normals, int segments,
                   const Color& color) {
    const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        // The last column repeats the first position, because the seam needs u = 0 on one side and
        // u = 1 on the other. With 16 segments a row therefore has 17 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::sin(angle), cz = std::cos(angle);
            mesh.positions.push_back({profile[r].x * cx, profile[r].y, profile[r].x * cz});
            mesh.normals.push_back(glm::normalize(Vec3(normals[r].x * cx, normals[r].y, normals[r].x * cz)));
            mesh.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                                rows > 1 ? static_cast<float>(r) / static_cast<float>(rows - 1) : 0.f});
            mesh.colors.push_back(color);
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Here a and d are neighbours on the lower row, with b and c directly above them.
            // Angle 0 points to +Z and grows towards +X, so a, d, b and b, d, c both face
            // outwards.
            const uint32_t a = base + r * stride + s, b = a + stride, c = b + 1, d = a + 1;
            // Skip the degenerate triangles at a pole.
            if (profile[r].x > 0) mesh.indices.insert(mesh.indices.end(), {a, d, b});
            if (profile[r + 1].x > 0) mesh.indices.insert(mesh.indices.end(), {b, d, c});
        }
    }
}

// Fans triangles around a centre vertex. The disc has its own rim vertices, so the cap keeps a
// vertical normal and meets a cylinder's side in a hard edge.
void addDisc(MeshData& mesh, float radius, float y, bool facingUp, int segments, const Color& color) {
    const uint32_t centre = static_cast<uint32_t>(mesh.positions.size());
    const Vec3 normal(0, facingUp ? 1.f : -1.f, 0);
    mesh.positions.push_back({0, y, 0});
    mesh.normals.push_back(normal);
    mesh.uvs.push_back({0.5f, 0.5f});
    mesh.colors.push_back(color);
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        mesh.positions.push_back({radius * std::sin(angle), y, radius * std::cos(angle)});
        mesh.normals.push_back(normal);
        mesh.uvs.push_back({0.5f + 0.5f * std::sin(angle), 0.5f + 0.5f * std::cos(angle)});
        mesh.colors.push_back(color);
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = centre + 1 + s, b = a + 1;
        // Going from +Z towards +X around the centre gives an upward normal, so the downward disc
        // swaps the last two indices.
        if (facingUp) mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        else mesh.indices.insert(mesh.indices.end(), {centre, b, a});
    }
}

}  // namespace

// Uses absolute sizes, because a negative extent would swap opposite corners and could turn faces
// inside out.
MeshData box(const Vec3& size, const Color& color) {
    MeshData mesh;
    const Vec3 h = glm::abs(size) * 0.5f;
    // Corners named by sign: n = negative, p = positive, in x, y, z order.
    const Vec3 nnn(-h.x, -h.y, -h.z), pnn(h.x, -h.y, -h.z), npn(-h.x, h.y, -h.z), ppn(h.x, h.y, -h.z);
    const Vec3 nnp(-h.x, -h.y, h.z), pnp(h.x, -h.y, h.z), npp(-h.x, h.y, h.z), ppp(h.x, h.y, h.z);
    addFlatQuad(mesh, nnn, npn, ppn, pnn, color);  // back (-Z)
    addFlatQuad(mesh, pnp, ppp, npp, nnp, color);  // front (+Z)
    addFlatQuad(mesh, nnp, npp, npn, nnn, color);  // left (-X)
    addFlatQuad(mesh, pnn, ppn, ppp, pnp, color);  // right (+X)
    addFlatQuad(mesh, npn, npp, ppp, ppn, color);  // top (+Y)
    addFlatQuad(mesh, nnp, nnn, pnn, pnp, color);  // bottom (-Y)
    return mesh;
}

// Joins a two-row side with radial normals to two separate caps. With 16 segments that is 34 side
// and 36 cap vertices, and 64 triangles.
MeshData cylinder(float radius, float height, int segments, const Color& color) {
    segments = std::max(segments, 3);
    radius = std::abs(radius);
    const float h = std::abs(height) * 0.5f;
    MeshData mesh;
    addRevolution(mesh, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments, color);
    addDisc(mesh, radius, h, true, segments, color);
    addDisc(mesh, radius, -h, false, segments, color);
    return mesh;
}

// Sweeps a half circle from the bottom pole to the top. On a unit circle the outward normal equals
// the point itself, so one vector serves both lists.
MeshData sphere(float radius, int segments, int rings, const Color& color) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    radius = std::abs(radius);
    std::vector<Vec2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the bottom pole
        const Vec2 n(std::sin(polar), -std::cos(polar));
        profile.push_back(n * radius);
        normals.push_back(n);
    }
    // The sine of a rounded pi need not be exactly 0, and the sweep recognises a pole by its
    // radius, so both ends are set to 0 outright.
    profile.front().x = profile.back().x = 0;
    MeshData mesh;
    addRevolution(mesh, profile, normals, segments, color);
    return mesh;
}

MeshData capsule(float radius, float height, int segments, int rings, const Color& color) {
    segments = std::max(segments, 3);
    // Clearing the lowest bit rounds down, so 5 rings become 4; the minimum of 2 is applied first
    // and survives it.
    rings = std::max(rings, 2) & ~1;  // an even count puts a ring on each equator
    radius = std::abs(radius);
    // A height below twice the radius is raised to that, which leaves no straight part and gives a
    // sphere.
    const float half = std::max(std::abs(height) * 0.5f, radius);
    const float cylinderHalf = half - radius;
    std::vector<Vec2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
        const Vec2 n(std::sin(polar), -std::cos(polar));
        // Rings below the middle belong to the lower end and the rest to the upper. With radius
        // 0.5, height 2 and 4 rings the rows lie at y = -1, -0.854, -0.5, 0.5, 0.854 and 1.
        const float centreY = r < rings / 2 ? -cylinderHalf : cylinderHalf;
        if (r == rings / 2) {
            // The equator appears twice: the bottom of the straight part and its top.
            profile.push_back({radius, -cylinderHalf});
            normals.push_back(n);
        }
        profile.push_back({n.x * radius, centreY + n.y * radius});
        normals.push_back(n);
    }
    profile.front().x = profile.back().x = 0;
    MeshData mesh;
    addRevolution(mesh, profile, normals, segments, color);
    return mesh;
}

// Needs no face at the back, where the height is 0: three quads and two side triangles close the
// wedge with 18 vertices.
MeshData ramp(const Vec3& size, const Color& color) {
    MeshData mesh;
    const float hx = std::abs(size.x) * 0.5f, top = std::abs(size.y), hz = std::abs(size.z) * 0.5f;
    const Vec3 backLeft(-hx, 0, -hz), backRight(hx, 0, -hz), frontLeft(-hx, 0, hz), frontRight(hx, 0, hz);
    const Vec3 topLeft(-hx, top, hz), topRight(hx, top, hz);
    addFlatQuad(mesh, backLeft, topLeft, topRight, backRight, color);      // the slope
    addFlatQuad(mesh, frontRight, topRight, topLeft, frontLeft, color);    // the upright front
    addFlatQuad(mesh, frontLeft, backLeft, backRight, frontRight, color);  // the bottom
    addFlatTriangle(mesh, frontLeft, topLeft, backLeft, color);            // left side
    addFlatTriangle(mesh, backRight, topRight, frontRight, color);         // right side
    return mesh;
}

// The two meshes must be different objects, since a vector cannot insert a range of its own
// elements.
void append(MeshData& into, const MeshData& mesh) {
    const size_t before = into.positions.size();
    const uint32_t base = static_cast<uint32_t>(before);
    into.positions.insert(into.positions.end(), mesh.positions.begin(), mesh.positions.end());
    auto fill = [&](auto& target, const auto& source, auto missing) {
        // Brings the old part to exactly one entry per old position before adding more, or new
        // attributes would land on old vertices. Ten uncoloured positions plus four coloured ones
        // give ten default colours, then the four.
        target.resize(before, missing);
        // An attribute list whose length differs from the position count is not used at all; the
        // whole new part gets the default.
        if (source.size() == mesh.positions.size()) target.insert(target.end(), source.begin(), source.end());
        else target.resize(into.positions.size(), missing);
    };
    fill(into.normals, mesh.normals, Vec3(0, 1, 0));
    fill(into.uvs, mesh.uvs, Vec2(0, 0));
    fill(into.colors, mesh.colors, Color{});
    for (uint32_t index : mesh.indices) into.indices.push_back(base + index);
}

MeshData transformed(const MeshData& mesh, const Vec3& offset, const Quat& rotation, const Vec3& scale) {
    MeshData out = mesh;
    for (auto& p : out.positions) p = offset + rotation * (p * scale);
    // Normals take the inverse scale to stay perpendicular to a stretched surface. Scaling x by 2
    // turns (0.707, 0.707, 0) into (0.354, 0.707, 0), about (0.447, 0.894, 0) once normalised. A
    // zero scale contributes 0 instead of dividing by it.
    const Vec3 inverseScale(scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0,
                            scale.z != 0 ? 1 / scale.z : 0);
    for (auto& n : out.normals) {
        const Vec3 turned = rotation * (n * inverseScale);
        const float length = glm::length(turned);
        n = length > 0 ? turned / length : Vec3(0, 1, 0);
    }
    // An odd number of negative axes mirrors the mesh and reverses its winding, so two indices of
    // each triangle are swapped to keep it facing outwards.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    if (mirrored)
        for (size_t i = 0; i + 2 < out.indices.size(); i += 3) std::swap(out.indices[i + 1], out.indices[i + 2]);
    return out;
}

void bounds(const MeshData& mesh, Vec3& minimum, Vec3& maximum) {
    if (mesh.positions.empty()) {
        minimum = maximum = Vec3(0);
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    minimum = maximum = mesh.positions.front();
    for (const auto& p : mesh.positions) {
        minimum = glm::min(minimum, p);
        maximum = glm::max(maximum, p);
    }
}

}  // namespace ks::meshgen
