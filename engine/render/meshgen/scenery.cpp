/*
 * Builds low-poly trackside props, each as one mesh merged from coloured boxes, cylinders, spheres
 * and cones. Generators make simple parts, move them into position with transformed and add them
 * with append, often through place. The ground is y = 0; barriers, tyre walls and stands run along
 * z, while the gantry and banner span x. Variation comes from hashing the variant number with a
 * salt, so the same arguments give the same prop and no random state is kept between calls.
 */
#include "engine/render/meshgen/scenery.h"

#include <algorithm>
#include <cmath>

#include "engine/render/meshgen/shapes.h"

namespace ks::meshgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// A small integer hash, so a variant number always gives the same prop.
uint32_t mix(uint32_t value) {
    // The shifts fold high bits into low ones and the odd multipliers carry low bits upwards, so a
    // small change of input spreads over the whole word. Each step can be undone, so two different
    // inputs never give the same result.
    value ^= value >> 16;
    value *= 0x7feb352du;
    value ^= value >> 15;
    value *= 0x846ca68bu;
    value ^= value >> 16;
    return value;
}
// A repeatable number in [0, 1) for a variant and a salt.
float unit(uint32_t variant, uint32_t salt) { return static_cast<float>(mix(variant * 0x9e3779b9u + salt) >> 8) / 16777216.f; }

Color shade(const Color& color, float factor) {
    // Callers pass factors above 1 to brighten, so the channels are clamped; alpha is left as it
    // is.
    return {std::clamp(color.r * factor, 0.f, 1.f), std::clamp(color.g * factor, 0.f, 1.f),
            std::clamp(color.b * factor, 0.f, 1.f), color.a};
}

// Every triangle gets corners of its own with the face's normal: the faceted look of low-poly
// foliage and stone.
MeshData flatShaded(const MeshData& mesh) {
    MeshData out;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                   c = mesh.positions[mesh.indices[t + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        // A triangle without area has no direction, and normalising its zero cross product would
        // put NaN in the normals.
        if (glm::length(face) < 1e-10f) continue;
        const Vec3 normal = glm::normalize(face);
        for (int k = 0; k < 3; ++k) {
            const uint32_t source = mesh.indices[t + k];
            out.positions.push_back(mesh.positions[source]);
            out.normals.push_back(normal);
            // Texture coordinates and colours are read only when there is one per vertex;
            // otherwise each corner gets a default, so the output arrays stay equally long.
            out.uvs.push_back(mesh.uvs.size() == mesh.positions.size() ? mesh.uvs[source] : Vec2(0));
            out.colors.push_back(mesh.colors.size() == mesh.positions.size() ? mesh.colors[source] : Color{});
            out.indices.push_back(static_cast<uint32_t>(out.positions.size() - 1));
        }
    }
    return out;
}

// A closed cone standing on y = 0 with its tip at `height`.
MeshData cone(float radius, float height, int segments, const Color& color) {
    MeshData mesh;
    const Vec3 tip(0, height, 0), centre(0);
    auto ring = [&](int k) {
        const float angle = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
        return Vec3(radius * std::sin(angle), 0, radius * std::cos(angle));
    };
    for (int k = 0; k < segments; ++k) {
        const Vec3 a = ring(k), b = ring(k + 1);
        // Two triangles per segment: the side, then its slice of the base with a and b swapped so
        // that it faces down. No corners are shared, so each face can have its own normal.
        for (const Vec3& p : {tip, a, b, centre, b, a}) {
            mesh.positions.push_back(p);
            mesh.uvs.push_back({0, 0});
            mesh.colors.push_back(color);
            mesh.indices.push_back(static_cast<uint32_t>(mesh.indices.size()));
        }
    }
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3 n = glm::normalize(glm::cross(mesh.positions[t + 1] - mesh.positions[t], mesh.positions[t + 2] - mesh.positions[t]));
        for (int k = 0; k < 3; ++k) mesh.normals.push_back(n);
    }
    return mesh;
}

void place(MeshData& into, const MeshData& part, const Vec3& at, const Vec3& scale = Vec3(1), float yawDegrees = 0) {
    append(into, transformed(part, at, glm::angleAxis(glm::radians(yawDegrees), Vec3(0, 1, 0)), scale));
}

constexpr Color kBark{0.36f, 0.26f, 0.18f, 1};
constexpr Color kConifer{0.2f, 0.4f, 0.24f, 1};
constexpr Color kLeaves{0.33f, 0.55f, 0.22f, 1};
constexpr Color kStone{0.52f, 0.5f, 0.47f, 1};
constexpr Color kConcrete{0.72f, 0.72f, 0.7f, 1};
constexpr Color kRed{0.8f, 0.16f, 0.14f, 1};
constexpr Color kWhite{0.9f, 0.9f, 0.88f, 1};
constexpr Color kRubber{0.14f, 0.14f, 0.15f, 1};
constexpr Color kSteel{0.45f, 0.47f, 0.5f, 1};
constexpr Color kDark{0.16f, 0.17f, 0.19f, 1};
constexpr Color kCrowd[] = {{0.85f, 0.2f, 0.16f, 1}, {0.16f, 0.4f, 0.85f, 1}, {0.95f, 0.75f, 0.1f, 1},
                            {0.15f, 0.62f, 0.3f, 1}, {0.9f, 0.9f, 0.88f, 1}, {0.95f, 0.5f, 0.1f, 1},
                            {0.35f, 0.3f, 0.5f, 1}};
constexpr Color kSkin[] = {{0.93f, 0.76f, 0.62f, 1}, {0.78f, 0.57f, 0.42f, 1}, {0.5f, 0.34f, 0.24f, 1}};

}  // namespace

MeshData tree(TreeKind kind, float height, uint32_t variant) {
    MeshData mesh;
    height = std::max(height, 1.f);
    // The tint runs from 0.85 to just under 1.15. Each trait uses a different salt, so colour does
    // not follow crown width or rotation.
    const float tint = 0.85f + 0.3f * unit(variant, 1);
    const float trunk = kind == TreeKind::Conifer ? 0.3f : 0.45f;
    // The cylinder is centred on its own middle, so it is raised by half its length: a 10 m
    // conifer has a 3 m trunk centred at 1.5 m.
    place(mesh, cylinder(0.045f * height * 0.5f + 0.08f, height * trunk, 5, kBark), {0, height * trunk * 0.5f, 0});
    if (kind == TreeKind::Conifer) {
        // Two stacked cones, the upper one narrower.
        const float width = height * (0.22f + 0.06f * unit(variant, 2));
        append(mesh, transformed(cone(width, height * 0.55f, 6, shade(kConifer, tint)), {0, height * 0.22f, 0}));
        // The upper cone starts at 0.55 of the height, inside the lower one, which ends at 0.77,
        // and its tip lands exactly on the full height.
        append(mesh, transformed(cone(width * 0.7f, height * 0.45f, 6, shade(kConifer, tint * 1.08f)), {0, height * 0.55f, 0}));
    } else {
        // Round crowns keep their corners shared: the renderer lights per corner, so a third of
        // the corners is a third of the work.
        const float crown = height * (0.3f + 0.06f * unit(variant, 2));
        append(mesh, transformed(sphere(1, 6, 4, shade(kLeaves, tint)), {0, height * 0.62f, 0},
                                 glm::angleAxis(unit(variant, 3) * kPi, Vec3(0, 1, 0)), Vec3(crown, crown * 0.85f, crown)));
        append(mesh, transformed(sphere(1, 5, 3, shade(kLeaves, tint * 1.1f)), {crown * 0.45f, height * 0.8f, crown * 0.2f},
                                 Quat(1, 0, 0, 0), Vec3(crown * 0.6f)));
    }
    return mesh;
}

MeshData bush(float size, uint32_t variant) {
    MeshData mesh;
    const float r = std::max(size, 0.2f) * 0.5f;
    const float tint = 0.8f + 0.3f * unit(variant, 4);
    // The centre lies at 0.55 r but the half-height is 0.7 r, so the bush dips slightly into the
    // ground and shows no gap beneath it.
    append(mesh, transformed(sphere(1, 6, 3, shade(kLeaves, tint)), {0, r * 0.55f, 0}, Quat(1, 0, 0, 0),
                             Vec3(r, r * 0.7f, r * 0.9f)));
    append(mesh, transformed(sphere(1, 5, 2, shade(kLeaves, tint * 1.12f)), {r * 0.55f, r * 0.45f, r * 0.3f},
                             Quat(1, 0, 0, 0), Vec3(r * 0.6f)));
    return mesh;
}

MeshData rock(float size, uint32_t variant) {
    MeshData stone = sphere(1, 6, 3, shade(kStone, 0.85f + 0.3f * unit(variant, 5)));
    // Knock each corner in or out by a repeatable amount that depends on where it is, so the
    // corners the sphere shares along its seam move together and the stone stays closed.
    for (Vec3& p : stone.positions) {
        // Rounding to thousandths hides the tiny float differences between corners that should
        // coincide, so they get the same key.
        const uint32_t key = static_cast<uint32_t>(std::lround(p.x * 1000) * 73856093) ^
                             static_cast<uint32_t>(std::lround(p.y * 1000) * 19349663) ^
                             static_cast<uint32_t>(std::lround(p.z * 1000) * 83492791);
        // The factor runs from 0.8 to just under 1.15, moving the corner along its line from the
        // centre.
        p *= 0.8f + 0.35f * unit(variant, key);
    }
    const float r = std::max(size, 0.2f) * 0.5f;
    // Flat shading comes last because the knocked corners no longer match the sphere's normals.
    // The stone's centre is low enough to bury its underside.
    return flatShaded(transformed(stone, {0, r * 0.3f, 0}, glm::angleAxis(unit(variant, 6) * 2 * kPi, Vec3(0, 1, 0)),
                                  Vec3(r, r * 0.65f, r * 0.85f)));
}

MeshData barrier(float length) {
    MeshData mesh;
    // Blocks are about 2 m long and stretch to fill the length: 9 m gives 5 blocks of 1.8 m. Each
    // is drawn at 98 percent, leaving a thin joint.
    const int blocks = std::max(1, static_cast<int>(std::round(length / 2.f)));
    const float block = length / static_cast<float>(blocks);
    for (int k = 0; k < blocks; ++k) {
        const float z = -length * 0.5f + block * (static_cast<float>(k) + 0.5f);
        place(mesh, box({0.5f, 0.9f, block * 0.98f}, k % 2 ? kWhite : kRed), {0, 0.45f, z});
    }
    return mesh;
}

MeshData tyreWall(float length, const Color& band) {
    MeshData mesh;
    // Only whole columns are placed, starting from the -z end: 3 m holds 4 columns covering 2.48
    // m, and the rest stays empty at the +z end.
    const int columns = std::max(1, static_cast<int>(length / 0.62f));
    const MeshData tyre = cylinder(0.3f, 0.26f, 6, kRubber);
    const MeshData banded = cylinder(0.3f, 0.26f, 6, band);
    for (int k = 0; k < columns; ++k) {
        const float z = -length * 0.5f + 0.62f * (static_cast<float>(k) + 0.5f);
        for (int level = 0; level < 3; ++level)
            place(mesh, level == 1 && k % 2 == 0 ? banded : tyre, {0, 0.13f + 0.26f * static_cast<float>(level), z});
    }
    return mesh;
}

MeshData grandstand(float length, int rows, uint32_t variant) {
    MeshData mesh;
    rows = std::clamp(rows, 2, 16);
    length = std::max(length, 4.f);
    constexpr float kDepth = 0.9f, kRise = 0.5f;
    for (int k = 0; k < rows; ++k) {
        // Each step is a solid box from the ground up to its own top, 0.5 m for the front row and
        // 1 m for the next, stepping back towards -x.
        const float top = kRise * static_cast<float>(k + 1);
        place(mesh, box({kDepth, top, length}, shade(kConcrete, k % 2 ? 0.92f : 1.f)),
              {-kDepth * (static_cast<float>(k) + 0.5f), top * 0.5f, 0});
    }
    const float back = -kDepth * static_cast<float>(rows);
    // The roof is 3 m above the top step: 10 rows rise to 5 m, so it sits at 8 m.
    const float roof = kRise * static_cast<float>(rows) + 3.f;
    place(mesh, box({0.3f, roof, length}, kSteel), {back - 0.15f, roof * 0.5f, 0});
    // The roof reaches from the back wall to 1.2 m in front of the first row, covering the posts
    // at x = 0.9.
    place(mesh, box({-back + 1.2f, 0.25f, length + 0.6f}, kDark), {(back + 1.2f) * 0.5f, roof, 0});
    // Posts stand at least 6 m apart and number at most seven: 20 m gives four, 60 m gives seven.
    // The 0.01 keeps the last one despite rounding, and the clamp pulls the end posts 0.2 m
    // inwards.
    for (float z = -length * 0.5f; z <= length * 0.5f + 0.01f; z += std::max(6.f, length / 6.f))
        place(mesh, box({0.18f, roof, 0.18f}, kSteel), {0.9f, roof * 0.5f, std::clamp(z, -length * 0.5f + 0.2f, length * 0.5f - 0.2f)});
    // The crowd: a body and a head on most seats.
    const MeshData head = box(Vec3(0.22f, 0.24f, 0.22f));
    uint32_t seat = 0;
    for (int k = 0; k < rows; ++k) {
        const float floor = kRise * static_cast<float>(k + 1);
        for (float z = -length * 0.5f + 0.4f; z < length * 0.5f - 0.3f; z += 0.8f) {
            // Empty seats are counted too, so leaving one out does not change its neighbours. The
            // count runs on across rows, so a change to the length or seat step can reshuffle the
            // crowd from the second row on.
            ++seat;
            // Leaves about one seat in five empty.
            if (unit(variant, seat) < 0.2f) continue;
            const Color shirt = kCrowd[mix(variant + seat * 31u) % std::size(kCrowd)];
            const Color skin = kSkin[mix(variant + seat * 17u) % std::size(kSkin)];
            const float x = -kDepth * (static_cast<float>(k) + 0.45f);
            place(mesh, box({0.3f, 0.55f, 0.42f}, shirt), {x, floor + 0.28f, z});
            MeshData face = head;
            // The shared head shape is copied and given one skin colour per vertex.
            face.colors.assign(face.positions.size(), skin);
            place(mesh, face, {x, floor + 0.7f, z});
        }
    }
    return mesh;
}

MeshData gantry(float span, const Color& paint) {
    MeshData mesh;
    span = std::max(span, 4.f);
    constexpr float kClearance = 6.f;
    for (float s : {-1.f, 1.f}) place(mesh, box({0.6f, kClearance + 1.6f, 0.6f}, kSteel), {s * span * 0.5f, (kClearance + 1.6f) * 0.5f, 0});
    // The beam spans y = 6 to 7.2, so its underside keeps the clearance.
    place(mesh, box({span + 0.6f, 1.2f, 0.5f}, kDark), {0, kClearance + 0.6f, 0});
    // A chequered band on both faces of the beam.
    const int squares = std::max(2, static_cast<int>(span / 0.6f));
    const float size = span / static_cast<float>(squares);
    // Only the white squares are built; the dark beam shows between them as the other colour. At
    // 0.26 they stand out 0.03 m from the beam's face.
    for (float face : {-0.26f, 0.26f})
        for (int row = 0; row < 2; ++row)
            for (int k = 0; k < squares; ++k)
                if ((k + row) % 2 == 0)
                    place(mesh, box({size, 0.5f, 0.04f}, kWhite),
                          {-span * 0.5f + size * (static_cast<float>(k) + 0.5f), kClearance + 0.35f + 0.5f * static_cast<float>(row), face});
    // The painted panel rests on the beam, from y = 7.2 to 8.3.
    place(mesh, box({span * 0.55f, 1.1f, 0.2f}, paint), {0, kClearance + 1.75f, 0});
    // Five red balls, 0.45 m apart and centred on the span, hang on the +z side only.
    for (int k = 0; k < 5; ++k)
        place(mesh, sphere(0.16f, 8, 4, kRed), {(static_cast<float>(k) - 2.f) * 0.45f, kClearance + 0.12f, 0.3f});
    return mesh;
}

MeshData banner(float width, const Color& paint, const Color& accent) {
    MeshData mesh;
    width = std::max(width, 1.f);
    for (float s : {-1.f, 1.f}) place(mesh, cylinder(0.06f, 2.3f, 6, kSteel), {s * width * 0.48f, 1.15f, 0});
    place(mesh, box({width, 0.9f, 0.06f}, paint), {0, 1.75f, 0});
    // The accent strip covers the panel's lower edge, from y = 1.3 to 1.46. It is 0.02 m thicker
    // than the panel, so the two faces do not fight in the depth buffer.
    place(mesh, box({width, 0.16f, 0.08f}, accent), {0, 1.38f, 0});
    return mesh;
}

}  // namespace ks::meshgen
