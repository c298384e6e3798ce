/*
 * Assembles coloured meshes for motorcycles, quads and the helmet, limbs and torso of a rider. A
 * family name is looked up in a constant table of looks, and the part builders turn that look into
 * primitives, which small helpers place and append to one mesh. The moving parts have their own
 * origins: the fork hangs down -Y from the steering head, the lowers stand on the front hub, the
 * swingarm runs along -Z from its pivot and a wheel turns about X. Parts that meet repeat the same
 * offsets, so change those together. +Z is forward and +Y is up.
 */
#include "engine/render/meshgen/vehicle_parts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/math.h"
#include "engine/render/meshgen/shapes.h"

namespace ks::meshgen {

namespace {

// The shared materials, kept between ~10 % and ~90 % so nothing reads as a hole or a glare.
constexpr Color kRubber{0.16f, 0.16f, 0.17f, 1};
constexpr Color kMetal{0.6f, 0.62f, 0.65f, 1};
constexpr Color kDarkMetal{0.26f, 0.27f, 0.29f, 1};
constexpr Color kChrome{0.8f, 0.82f, 0.85f, 1};
constexpr Color kSeat{0.2f, 0.18f, 0.17f, 1};
constexpr Color kLamp{0.98f, 0.95f, 0.82f, 1};
constexpr Color kTailLamp{0.78f, 0.12f, 0.1f, 1};
constexpr Color kGlass{0.3f, 0.36f, 0.45f, 1};

// Gives the shortest turn from one direction to the other. Neither vector may have zero length,
// which is why the callers here test the length first.
Quat rotationFromTo(const Vec3& from, const Vec3& to) {
    const Vec3 a = glm::normalize(from), b = glm::normalize(to);
    const float cosine = glm::dot(a, b);
    if (cosine > 1 - 1e-6f) return Quat(1, 0, 0, 0);
    // Opposite directions have no unique axis, as their cross product vanishes, so any
    // perpendicular will do for the half turn. Z steps in when the direction lies along X and the
    // first cross product is zero as well.
    if (cosine < -1 + 1e-6f) {
        Vec3 axis = glm::cross(a, Vec3(1, 0, 0));
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(a, Vec3(0, 0, 1));
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    return glm::angleAxis(std::acos(std::clamp(cosine, -1.f, 1.f)), glm::normalize(glm::cross(a, b)));
}

// A positive angle tips +Y towards +Z, so negative angles lean a part's top backwards.
Quat aboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0)); }
Quat aboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)); }

// Moves a point to the other side of the vehicle. It only suits points, since mirroring a mesh
// would also reverse its winding.
Vec3 mirrored(const Vec3& p) { return {-p.x, p.y, p.z}; }

// The cylinder is built upright around its centre, so it is turned from up to the a-b direction
// and moved to the midpoint. Its flat ends lie exactly at a and b; ends that coincide draw
// nothing.
void addTube(MeshData& mesh, const Vec3& a, const Vec3& b, float radius, const Color& color, int segments = 8) {
    const float length = glm::length(b - a);
    if (length < 1e-5f) return;
    append(mesh, transformed(cylinder(radius, length, segments, color), (a + b) * 0.5f, rotationFromTo(kUp, b - a)));
}

// A tube with round ends, for frames and limbs whose joints show.
void addRod(MeshData& mesh, const Vec3& a, const Vec3& b, float radius, const Color& color, int segments = 6) {
    // The capsule is longer than the gap by one radius at each end, so its equators fall on a and
    // b and rods sharing an end point overlap in a joint. With two rings each end is a plain cone
    // that smooth normals make look round.
    const float length = glm::length(b - a);
    if (length < 1e-5f) return;
    append(mesh, transformed(capsule(radius, length + 2 * radius, segments, 2, color), (a + b) * 0.5f,
                             rotationFromTo(kUp, b - a)));
}

void addBlob(MeshData& mesh, const Vec3& centre, const Vec3& radii, const Color& color, const Quat& rotation = {1, 0, 0, 0},
             int segments = 10, int rings = 6) {
    // Scales a unit sphere, so the radii apply along the blob's own axes before it is turned;
    // transformed corrects the normals for the uneven stretch.
    append(mesh, transformed(sphere(1, segments, rings, color), centre, rotation, radii));
}

void addBlock(MeshData& mesh, const Vec3& centre, const Vec3& size, const Color& color, const Quat& rotation = {1, 0, 0, 0}) {
    append(mesh, transformed(box(size, color), centre, rotation));
}

// Both sides of a part that has a right-hand twin at -X.
template <typename AddRight>
void bothSides(AddRight addRight) {
    // The callback gets the sign of the side and multiplies its x offsets, and any sideways tilt,
    // by it. The shapes themselves are not mirrored, so their triangles keep facing outwards.
    addRight(1.f);
    addRight(-1.f);
}

// A ring around the X axis with an elliptic section: `radial` across the ring, `axial` along X.
MeshData torusX(float ringRadius, float radial, float axial, int segments, int sides, const Color& color) {
    MeshData mesh;
    for (int s = 0; s <= segments; ++s) {
        const float u = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 out(0, std::cos(u), std::sin(u));
        for (int k = 0; k <= sides; ++k) {
            const float v = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
            // u goes around the ring from +Y towards +Z and v around the section, so the outermost
            // radius is ringRadius + radial.
            mesh.positions.push_back(out * (ringRadius + radial * std::cos(v)) + Vec3(axial * std::sin(v), 0, 0));
            // The normal of an ellipse divides by the half axes instead of multiplying. Using the
            // position's direction would shade a flat, wide tyre wrongly.
            mesh.normals.push_back(glm::normalize(out * (std::cos(v) / radial) + Vec3(std::sin(v) / axial, 0, 0)));
            mesh.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                                static_cast<float>(k) / static_cast<float>(sides)});
            mesh.colors.push_back(color);
        }
    }
    const uint32_t stride = static_cast<uint32_t>(sides + 1);
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < sides; ++k) {
            // No base offset is needed because the mesh starts empty. Both loops above ran one
            // step too far on purpose, so a + stride and b exist at the seams.
            const uint32_t a = s * stride + k, b = a + 1, c = a + stride, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

// A cylinder along X (an axle, a rim, a disc).
void addAxleCylinder(MeshData& mesh, const Vec3& centre, float radius, float width, const Color& color, int segments) {
    // Turning by -90 degrees about Z takes the cylinder's +Y end to +X.
    append(mesh, transformed(cylinder(radius, width, segments, color), centre, aboutZ(-90)));
}

BikeLook makeBike(const std::string& family) {
    BikeLook look;
    look.family = family;
    // Each family starts from these cast wheels and a branch below replaces what differs; a name
    // without a branch keeps them along with the struct's defaults.
    look.front = {0.33f, 0.12f, 0.08f, WheelStyle::Cast, false, {0.22f, 0.23f, 0.25f, 1}};
    look.rear = {0.33f, 0.19f, 0.1f, WheelStyle::Cast, false, {0.22f, 0.23f, 0.25f, 1}};
    if (family == "sport" || family == "hyper") {
        look.fairing = 2;
        // No family moves the wheel hubs, so the steering head alone sets the length and rake of
        // the fork.
        look.rig.steeringHead = {0, 0.86f, 0.48f};
        look.rig.seat = {0, 0.82f, -0.2f};
        // The grip is measured from the steering head, because motorcycleFork draws it in its own
        // space. Seat and peg are used directly in the body's space.
        look.rig.grip = {0.3f, 0.02f, -0.04f};
        look.rig.peg = {0.17f, 0.4f, -0.2f};
        look.wings = family == "hyper";
        if (look.wings) look.front.rim = look.rear.rim = {0.8f, 0.62f, 0.18f, 1};
    } else if (family == "cross" || family == "rally") {
        look.front = {0.33f, 0.09f, 0.08f, WheelStyle::Spoked, true, {0.62f, 0.64f, 0.68f, 1}};
        look.rear = {0.33f, 0.13f, 0.1f, WheelStyle::Spoked, true, {0.62f, 0.64f, 0.68f, 1}};
        look.rig.steeringHead = {0, 1.0f, 0.44f};
        look.rig.seat = {0, 0.95f, -0.22f};
        look.rig.grip = {0.38f, 0.16f, -0.05f};
        look.rig.peg = {0.17f, 0.44f, -0.12f};
        look.rig.swingarmPivot = {0, 0.48f, -0.16f};
        // This flag selects more than the mudguard: the body takes its frame colour and tail from
        // it, and the fork lowers their slider colour.
        look.highMudguard = true;
        look.highExhaust = true;
        look.numberPlates = family == "cross";
        look.fairing = family == "rally" ? 1 : 0;
        look.tank = family == "rally" ? 1.3f : 0.85f;
        look.front.knobs = look.rear.knobs = true;
    } else if (family == "cruiser" || family == "chopper") {
        look.front = {0.33f, 0.13f, 0.09f, WheelStyle::Spoked, false, {0.8f, 0.82f, 0.85f, 1}};
        look.rear = {0.33f, 0.22f, 0.11f, WheelStyle::Disc, false, {0.8f, 0.82f, 0.85f, 1}};
        // The chopper's head is higher and further back than the cruiser's with the same front
        // hub, which gives it the longer, flatter fork.
        look.rig.steeringHead = family == "chopper" ? Vec3{0, 0.98f, 0.3f} : Vec3{0, 0.88f, 0.4f};
        look.rig.seat = {0, 0.68f, -0.3f};
        look.rig.grip = family == "chopper" ? Vec3{0.4f, 0.3f, -0.05f} : Vec3{0.42f, 0.2f, -0.24f};
        look.rig.peg = {0.26f, 0.34f, 0.3f};
        look.rig.swingarmPivot = {0, 0.4f, -0.26f};
        // motorcycleBody treats this flag as the sign of a cruiser and switches the frame, engine,
        // seat, fender and pipes with it; both fork builders also widen their spacing.
        look.twinExhaust = true;
        look.roundLamp = true;
        look.sissyBar = family == "chopper";
        look.tank = 0.95f;
    } else if (family == "cafe") {
        look.front = {0.33f, 0.11f, 0.08f, WheelStyle::Spoked, false, {0.75f, 0.77f, 0.8f, 1}};
        look.rear = {0.33f, 0.15f, 0.09f, WheelStyle::Spoked, false, {0.75f, 0.77f, 0.8f, 1}};
        look.rig.steeringHead = {0, 0.86f, 0.46f};
        look.rig.seat = {0, 0.8f, -0.24f};
        look.rig.grip = {0.3f, -0.02f, -0.06f};
        look.roundLamp = true;
        look.tank = 1.1f;
    }
    return look;
}

// A plain "quad" has no branch and keeps the defaults of the struct.
QuadLook makeQuad(const std::string& family) {
    QuadLook look;
    look.family = family;
    if (family == "quadsport") {
        look.racks = false;
        look.nerfBars = true;
        look.wheel.style = WheelStyle::Cast;
        look.wheel.rim = {0.75f, 0.76f, 0.78f, 1};
    } else if (family == "cargo") {
        look.trailer = true;
    } else if (family == "quadrace") {
        // The track quad: bare plastics, a tall number wing behind the seat, knobby spoked wheels.
        look.racks = false;
        look.wing = true;
        look.wheel.style = WheelStyle::Spoked;
        look.wheel.knobs = true;
        look.wheel.rim = {0.85f, 0.7f, 0.2f, 1};
    }
    return look;
}

void addLamp(MeshData& mesh, const Vec3& centre, float radius, bool round) {
    if (round) {
        // The lens must stand out of the shell to be seen. In units of the radius the shell ends
        // at -0.3 + 1.1 = 0.8 and the lens at 0.55 + 0.5 = 1.05.
        addBlob(mesh, centre - Vec3(0, 0, radius * 0.3f), Vec3(radius * 1.1f), kChrome);
        addBlob(mesh, centre + Vec3(0, 0, radius * 0.55f), Vec3(radius * 0.9f, radius * 0.9f, radius * 0.5f), kLamp);
    } else {
        addBlob(mesh, centre, Vec3(radius * 1.2f, radius * 0.6f, radius * 0.4f), kLamp);
    }
}

}  // namespace

const BikeLook* bikeLook(std::string_view family) {
    // Built once on the first call and kept until the program ends, so the returned pointers stay
    // valid. A new family needs a branch in makeBike, an entry here and the array size raised.
    static const std::array<BikeLook, 7> looks = {makeBike("sport"), makeBike("cross"),   makeBike("cruiser"),
                                                  makeBike("hyper"), makeBike("chopper"), makeBike("rally"),
                                                  makeBike("cafe")};
    for (const BikeLook& look : looks)
        if (look.family == family) return &look;
    // Names must match exactly, including case; callers have to expect null for an unknown one.
    return nullptr;
}

// Works like bikeLook, with a table of its own that lives as long as the program.
const QuadLook* quadLook(std::string_view family) {
    static const std::array<QuadLook, 4> looks = {makeQuad("quad"), makeQuad("quadsport"), makeQuad("cargo"),
                                                  makeQuad("quadrace")};
    for (const QuadLook& look : looks)
        if (look.family == family) return &look;
    return nullptr;
}

float forkRakeDegrees(const BikeRig& rig) {
    // The angle is measured from straight down towards +Z. A hub 0.5 below and 0.25 ahead of the
    // head gives about 26.6 degrees; turning the fork by the negated angle about X lines its -Y up
    // with the hub.
    const Vec3 down = rig.frontHub - rig.steeringHead;
    return glm::degrees(std::atan2(down.z, -down.y));
}

// Builds the wheel around its hub with the axle along X, from the tyre inwards. The limits on the
// sizes keep the tyre, rim and hub from collapsing or turning inside out on extreme input.
MeshData wheel(const WheelLook& look) {
    MeshData mesh;
    const float radius = std::max(look.radius, 0.05f);
    const float tyre = std::clamp(look.tyreHeight, 0.01f, radius * 0.6f);
    const float width = std::max(look.width, 0.02f);
    const float rimRadius = radius - tyre;
    // The ring runs through the middle of the tyre's height, so its section spans from rim to
    // tread. A radius of 0.33 with a tyre of 0.08 gives a ring at 0.29 reaching from 0.25 to 0.33.
    append(mesh, torusX(radius - tyre * 0.5f, tyre * 0.5f, width * 0.5f, 16, 6, kRubber));
    if (look.knobs) {
        // Staggered blocks on the tread read as an off-road tyre even at a distance.
        for (int k = 0; k < 12; ++k) {
            const float angle = 360.f * static_cast<float>(k) / 12.f;
            // Even blocks sit on one side and odd ones on the other. At 0.45 of the width each, a
            // block on the negative side covers -0.445 to 0.005 of it, just past the centre line.
            const float side = (k % 2 ? 0.22f : -0.22f) * width;
            // The block is 0.03 thick and centred 0.012 below the tread, so it stands only 0.003
            // above the radius and the wheel's size hardly changes.
            addBlock(mesh, aboutX(angle) * Vec3(side, radius - 0.012f, 0), {width * 0.45f, 0.03f, 0.04f}, kRubber,
                     aboutX(angle));
        }
    }
    addAxleCylinder(mesh, Vec3(0), 0.045f, width + 0.05f, kMetal, 8);
    switch (look.style) {
        // The plate reaches 0.005 into the tyre, so no gap opens between the two where their
        // facets differ.
        case WheelStyle::Disc: addAxleCylinder(mesh, Vec3(0), rimRadius + 0.005f, width * 0.7f, look.rim, 18); break;
        case WheelStyle::Cast:
            append(mesh, torusX(rimRadius - 0.012f, 0.014f, width * 0.32f, 16, 4, look.rim));
            for (int k = 0; k < 5; ++k) {
                const Quat turn = aboutX(72.f * static_cast<float>(k));
                // The block is as long as the rim radius and centred halfway out, so it runs from
                // the axle to the rim. Turning both its position and its shape by the same angle
                // keeps it radial.
                addBlock(mesh, turn * Vec3(0, rimRadius * 0.5f, 0), {0.025f, rimRadius, 0.035f}, look.rim, turn);
            }
            break;
        case WheelStyle::Spoked:
            append(mesh, torusX(rimRadius - 0.01f, 0.012f, width * 0.3f, 16, 4, look.rim));
            for (int k = 0; k < 12; ++k) {
                // Spokes lace from alternate hub flanges to the rim's centre line.
                const Quat turn = aboutX(30.f * static_cast<float>(k) + 7.f);
                // Inner ends alternate between x = 0.03 and -0.03. They start 0.04 from the axis,
                // inside the hub's radius of 0.045, which hides them.
                const float flange = (k % 2 ? 1.f : -1.f) * 0.03f;
                addTube(mesh, turn * Vec3(flange, 0.04f, 0), turn * Vec3(0, rimRadius - 0.015f, 0.04f), 0.005f, kChrome, 3);
            }
            break;
    }
    if (look.style != WheelStyle::Disc) {
        // The brake disc just inside the rim shows on the open wheels.
        addAxleCylinder(mesh, Vec3(-width * 0.28f, 0, 0), rimRadius * 0.62f, 0.008f, kMetal, 16);
    }
    return mesh;
}

// Draws everything that stays fixed to the frame, in the bike's own space; fork, lowers, swingarm
// and wheels come from other builders. Most parts are placed relative to the rig's points, so
// moving a point in makeBike carries its neighbours along.
MeshData motorcycleBody(const BikeLook& look, const VehicleColors& colors) {
    MeshData mesh;
    const BikeRig& rig = look.rig;
    const Vec3 head = rig.steeringHead, pivot = rig.swingarmPivot, seat = rig.seat;
    const bool cruiser = look.twinExhaust;
    const Color frame = cruiser ? kChrome : look.highMudguard ? kDarkMetal : kMetal;
    // Frame: twin spars from the steering head to the swingarm pivot, or the cruisers' backbone
    // and down tube, plus the subframe under the seat.
    if (cruiser) {
        addRod(mesh, head + Vec3(0, -0.02f, -0.04f), seat + Vec3(0, -0.08f, -0.1f), 0.035f, kDarkMetal);
        // This tube ends where the next begins, at a point derived from the head's z, so both
        // expressions must stay equal for the cradle to close.
        addRod(mesh, head + Vec3(0, -0.16f, -0.02f), Vec3(0, 0.2f, head.z - 0.2f), 0.03f, kDarkMetal);
        addRod(mesh, Vec3(0, 0.2f, head.z - 0.2f), pivot + Vec3(0, -0.16f, 0), 0.03f, kDarkMetal);
    } else {
        bothSides([&](float s) {
            // The spars start at 0.07 beside the centre and widen to 0.1 at the pivot, leaving
            // room for the engine block between them.
            addRod(mesh, head + Vec3(s * 0.07f, -0.06f, -0.04f), pivot + Vec3(s * 0.1f, 0.07f, 0.02f), 0.03f, frame);
            addRod(mesh, pivot + Vec3(s * 0.09f, 0.12f, -0.02f), seat + Vec3(s * 0.07f, -0.05f, -0.32f), 0.017f, frame);
        });
    }
    // Engine: crankcase, cylinders and side covers.
    const Vec3 engine(0, 0.36f, (pivot.z + head.z) * 0.5f - 0.02f);
    addBlock(mesh, engine, {0.28f, 0.26f, 0.36f}, kDarkMetal);
    if (cruiser) {
        // A V-twin's two cylinders stand out of the frame's open middle.
        addTube(mesh, engine + Vec3(0, 0.1f, 0.08f), engine + Vec3(0, 0.36f, 0.22f), 0.075f, kChrome, 10);
        addTube(mesh, engine + Vec3(0, 0.1f, -0.08f), engine + Vec3(0, 0.36f, -0.2f), 0.075f, kChrome, 10);
    } else {
        addBlock(mesh, engine + Vec3(0, 0.2f, 0.08f), {0.24f, 0.18f, 0.2f}, kDarkMetal, aboutX(-20));
    }
    bothSides([&](float s) { addBlob(mesh, engine + Vec3(s * 0.15f, -0.02f, 0.02f), {0.03f, 0.1f, 0.1f}, kMetal); });
    // Tank with a stripe of the accent over its top.
    const float tank = look.tank;
    // The tank rests on the higher of the seat and a point just below the head. The cafe takes its
    // seat, 0.8 + 0.05 * 1.1 = 0.855; the chopper takes its head, 0.9 + 0.05 * 0.95 = 0.9475.
    const Vec3 tankCentre(0, std::max(seat.y, head.y - 0.08f) + 0.05f * tank, (head.z + seat.z) * 0.5f + 0.06f);
    const Vec3 tankRadii = Vec3(0.15f, 0.1f, 0.22f) * tank;
    addBlob(mesh, tankCentre, tankRadii, colors.paint, aboutX(cruiser ? 0 : 8));
    // The stripe is a narrower blob sunk into the tank. It is raised by 0.2 of the tank's height
    // radius and is 0.85 of it tall, so its top at 1.05 shows while its underside stays hidden.
    addBlob(mesh, tankCentre + Vec3(0, tankRadii.y * 0.2f, 0), {0.035f, tankRadii.y * 0.85f, tankRadii.z * 0.97f},
            colors.accent, aboutX(cruiser ? 0 : 8));
    // Seat and tail.
    const Vec3 seatSize = cruiser ? Vec3(0.32f, 0.08f, 0.42f) : Vec3(0.22f, 0.07f, 0.36f);
    addBlock(mesh, seat + Vec3(0, 0.0f, -0.03f), seatSize, kSeat);
    if (cruiser) {
        // A deep rear fender following the tyre.
        for (int k = 0; k < 5; ++k) {
            // The plates sit at -10, 18, 46, 74 and 102 degrees, from just ahead of the wheel's
            // top to just below hub height behind it. At a radius of 0.4 their centres are about
            // 0.19 apart, so plates 0.2 long still overlap.
            const float angle = -10.f + 28.f * static_cast<float>(k);
            const Vec3 at = rig.rearHub + aboutX(-angle) * Vec3(0, look.rear.radius + 0.07f, 0);
            addBlock(mesh, at, {0.26f, 0.03f, 0.2f}, colors.paint, aboutX(-angle));
        }
        addBlock(mesh, rig.rearHub + Vec3(0, 0.25f, -0.38f), {0.1f, 0.04f, 0.03f}, kTailLamp, aboutX(-40));
    } else if (look.highMudguard) {
        addBlob(mesh, seat + Vec3(0, 0.03f, -0.5f), {0.09f, 0.03f, 0.34f}, colors.paint, aboutX(-6));
        addBlock(mesh, seat + Vec3(0, 0.02f, -0.8f), {0.07f, 0.03f, 0.02f}, kTailLamp);
    } else {
        // The accent blob below repeats this position and tilt a little higher and narrower, so
        // that it shows as a stripe; move both together.
        addBlob(mesh, seat + Vec3(0, 0.06f, -0.34f), {0.11f, 0.07f, 0.22f}, colors.paint, aboutX(-8));
        addBlob(mesh, seat + Vec3(0, 0.07f, -0.34f), {0.03f, 0.06f, 0.21f}, colors.accent, aboutX(-8));
        addBlock(mesh, seat + Vec3(0, 0.07f, -0.56f), {0.1f, 0.04f, 0.03f}, kTailLamp);
    }
    // Bodywork at the front.
    if (look.fairing >= 1) {
        // The fairing value is a level: from 1 the body carries the nose, screen and lamps, and
        // from 2 the side panels as well. At 0 the fork carries the lamp or number plate instead.
        const Vec3 nose = head + Vec3(0, -0.03f, 0.14f);
        addBlob(mesh, nose, {0.16f, 0.15f, 0.27f}, colors.paint, aboutX(12));
        addBlob(mesh, nose + Vec3(0, 0.17f, -0.04f), {0.13f, 0.1f, 0.025f}, kGlass, aboutX(-40));
        if (look.family == "rally") {
            bothSides([&](float s) { addLamp(mesh, nose + Vec3(s * 0.07f, 0.0f, 0.18f), 0.045f, true); });
        } else {
            bothSides([&](float s) { addLamp(mesh, nose + Vec3(s * 0.08f, -0.04f, 0.17f), 0.05f, false); });
        }
    }
    if (look.fairing >= 2) {
        // The full fairing hides most of the engine and carries the accent on its belly.
        addBlob(mesh, Vec3(0, 0.56f, head.z - 0.2f), {0.2f, 0.22f, 0.36f}, colors.paint, aboutX(10));
        addBlob(mesh, Vec3(0, 0.32f, 0.02f), {0.15f, 0.07f, 0.3f}, colors.accent);
    }
    if (look.wings) {
        bothSides([&](float s) {
            // Multiplying the tilt by the side makes both outer tips dip; the same angle on both
            // sides would lean the pair one way.
            addBlock(mesh, head + Vec3(s * 0.24f, -0.08f, 0.1f), {0.12f, 0.015f, 0.1f}, colors.accent, aboutZ(s * -12));
        });
    }
    if (look.numberPlates) {
        // These are the side plates; motorcycleFork draws the front one from the same flag.
        bothSides([&](float s) { addBlock(mesh, seat + Vec3(s * 0.13f, -0.12f, -0.18f), {0.02f, 0.16f, 0.22f}, colors.accent); });
    }
    if (look.sissyBar) {
        bothSides([&](float s) { addRod(mesh, seat + Vec3(s * 0.1f, 0, -0.22f), seat + Vec3(s * 0.08f, 0.42f, -0.32f), 0.012f, kChrome); });
        // Joins the tops of the two uprights, so its ends repeat their upper end points.
        addRod(mesh, seat + Vec3(-0.08f, 0.42f, -0.32f), seat + Vec3(0.08f, 0.42f, -0.32f), 0.012f, kChrome);
    }
    // Exhaust on the right.
    if (cruiser) {
        // Each pipe leaves the engine 0.06 above its final height, since the engine sits at 0.36
        // and y - 0.3 is added: 0.30 falls to 0.24 and 0.40 to 0.34. The two stay 0.1 apart over
        // their whole length.
        for (float y : {0.24f, 0.34f})
            addRod(mesh, engine + Vec3(0.14f, y - 0.3f, 0.1f), Vec3(0.19f, y, rig.rearHub.z - 0.28f), 0.035f, kChrome);
    } else if (look.highExhaust) {
        // Two rods share a bend beside the engine, and the silencer blob covers the end of the
        // second one under the seat.
        addRod(mesh, engine + Vec3(0.1f, 0.2f, 0.16f), engine + Vec3(0.16f, 0.1f, -0.2f), 0.025f, kMetal);
        addRod(mesh, engine + Vec3(0.16f, 0.1f, -0.2f), seat + Vec3(0.14f, -0.06f, -0.28f), 0.025f, kMetal);
        addBlob(mesh, seat + Vec3(0.14f, -0.02f, -0.4f), {0.05f, 0.05f, 0.17f}, kDarkMetal, aboutX(-14));
    } else {
        addRod(mesh, engine + Vec3(0.1f, -0.08f, 0.1f), engine + Vec3(0.15f, -0.06f, -0.2f), 0.025f, kMetal);
        addBlob(mesh, pivot + Vec3(0.17f, 0.02f, -0.32f), {0.055f, 0.06f, 0.2f}, kDarkMetal, aboutX(-15));
    }
    // Rear shock and foot pegs.
    addTube(mesh, seat + Vec3(0, -0.14f, 0.02f), pivot + Vec3(0, 0.0f, -0.18f), 0.025f, colors.accent, 6);
    bothSides([&](float s) {
        // The rig stores the peg for +X only. The rod runs from 0.06 inside that point to 0.04
        // outside it on either side.
        const Vec3 peg = s > 0 ? rig.peg : mirrored(rig.peg);
        addRod(mesh, peg - Vec3(s * 0.06f, 0, 0), peg + Vec3(s * 0.04f, 0, 0), 0.012f, kDarkMetal, 6);
    });
    return mesh;
}

// Draws the part that turns with the handlebars, upright around the steering head, so the front
// hub lies at y = -length. The rake is not applied here; forkRakeDegrees gives the angle for it.
MeshData motorcycleFork(const BikeLook& look, const VehicleColors& colors) {
    MeshData mesh;
    const BikeRig& rig = look.rig;
    const float length = glm::length(rig.frontHub - rig.steeringHead);
    // motorcycleForkLowers uses the same spacing, and the two must agree or the tubes miss their
    // sliders.
    const float spread = look.twinExhaust ? 0.1f : 0.085f;
    addBlock(mesh, {0, 0.0f, 0}, {spread * 2 + 0.08f, 0.04f, 0.07f}, kDarkMetal);
    addBlock(mesh, {0, -0.14f, 0}, {spread * 2 + 0.08f, 0.04f, 0.07f}, kDarkMetal);
    bothSides([&](float s) {
        // The tube stops at 62 % of the way and the slider comes up 0.3 from the hub. For a length
        // of 0.6 the tube ends 0.228 above the hub, so the two overlap and no gap shows.
        addTube(mesh, {s * spread, 0.03f, 0}, {s * spread, -length * 0.62f, 0}, 0.022f, kChrome);
        // Bars: clip-ons low on the sport families, a wide bar on risers elsewhere.
        const Vec3 grip = s > 0 ? rig.grip : mirrored(rig.grip);
        const Vec3 root(s * 0.05f, 0.02f, 0);
        // The grip height chooses the bar. Cross and rally at 0.16, cruiser at 0.2 and chopper at
        // 0.3 get risers, while sport and hyper at 0.02 and cafe at -0.02 get a straight rod from
        // the yoke.
        if (grip.y > 0.12f) {
            const Vec3 riser(s * 0.07f, grip.y, grip.z * 0.5f);
            addRod(mesh, root, riser, 0.014f, kChrome, 6);
            addRod(mesh, riser, grip - Vec3(s * 0.06f, 0, 0), 0.012f, kChrome, 6);
        } else {
            addRod(mesh, root, grip - Vec3(s * 0.06f, 0, 0), 0.013f, kMetal, 6);
        }
        // The rubber starts exactly where the bar above ends, 0.06 inside the grip point, and runs
        // 0.05 past it.
        addRod(mesh, grip - Vec3(s * 0.06f, 0, 0), grip + Vec3(s * 0.05f, 0, 0), 0.018f, kRubber, 6);
    });
    // With a fairing the lamps belong to the body and do not turn with the bars, so they are left
    // out here.
    if (look.fairing == 0) {
        if (look.numberPlates) addBlock(mesh, {0, -0.1f, 0.12f}, {0.24f, 0.2f, 0.02f}, colors.accent, aboutX(-15));
        else addLamp(mesh, {0, -0.1f, 0.14f}, 0.075f, look.roundLamp);
    }
    if (look.highMudguard) {
        // The hub lies at -length, so this places the mudguard 0.07 above the tyre: a length of
        // 0.7 and a wheel radius of 0.33 put it at -0.3 and the tyre's top at -0.37.
        const float over = length - look.front.radius - 0.07f;
        addBlob(mesh, {0, -over, 0.08f}, {0.08f, 0.025f, 0.3f}, colors.paint, aboutX(10));
    }
    return mesh;
}

// Draws the sliding half of the fork around the front hub, apart from motorcycleFork so that the
// two can be placed separately. A low mudguard belongs here, close to the wheel; a high one is
// drawn with the upper fork.
MeshData motorcycleForkLowers(const BikeLook& look, const VehicleColors& colors) {
    MeshData mesh;
    const float spread = look.twinExhaust ? 0.1f : 0.085f;
    const Color slider = look.highMudguard ? Color{0.8f, 0.62f, 0.18f, 1} : kDarkMetal;
    bothSides([&](float s) { addRod(mesh, {s * spread, 0.0f, 0}, {s * spread, 0.3f, 0}, 0.032f, slider); });
    if (!look.highMudguard) {
        const float over = look.front.radius + 0.035f;
        addBlob(mesh, {0, over * 0.9f, 0.06f}, {0.075f, 0.025f, 0.24f}, colors.paint, aboutX(-20));
    }
    return mesh;
}

// Built level from the pivot at the origin, with the rear hub at z = -length. The tilt between the
// two points is left out, so whoever places the part has to turn it.
MeshData motorcycleSwingarm(const BikeLook& look) {
    MeshData mesh;
    const float length = glm::length(look.rig.rearHub - look.rig.swingarmPivot);
    // The arms open out to clear the tyre: a width of 0.19 gives 0.095 + 0.03 = 0.125 to each
    // side. Narrow wheels still get 0.08, the spacing at the pivot.
    const float spread = std::max(look.rear.width * 0.5f + 0.03f, 0.08f);
    bothSides([&](float s) { addRod(mesh, {s * 0.08f, 0, 0}, {s * spread, 0, -length}, 0.028f, kDarkMetal); });
    addTube(mesh, {-0.09f, 0, -0.05f}, {0.09f, 0, -0.05f}, 0.03f, kDarkMetal);
    // The guard covers the middle of one arm, from 0.25 to 0.85 of its length, and sits just
    // outside it.
    addBlock(mesh, {-spread - 0.02f, 0.05f, -length * 0.55f}, {0.02f, 0.05f, length * 0.6f}, kDarkMetal);
    return mesh;
}

// Draws the fixed part of the quad in its own space. Unlike the motorcycle, most positions are
// constants here; the look supplies the seat, the wheel radius, the colours of the wheels
// elsewhere and the switches for extras.
MeshData quadBody(const QuadLook& look, const VehicleColors& colors) {
    MeshData mesh;
    // Chassis rails, engine and footwells.
    bothSides([&](float s) {
        addRod(mesh, {s * 0.2f, 0.3f, 0.8f}, {s * 0.2f, 0.3f, -0.72f}, 0.025f, kDarkMetal);
        addBlock(mesh, {s * 0.34f, 0.4f, -0.08f}, {0.2f, 0.03f, 0.46f}, kDarkMetal);
    });
    addBlock(mesh, {0, 0.45f, 0.0f}, {0.34f, 0.3f, 0.46f}, kDarkMetal);
    // Plastics: a nose and a tail joined to fenders that arc over each tyre.
    addBlob(mesh, {0, 0.7f, 0.6f}, {0.34f, 0.11f, 0.36f}, colors.paint);
    addBlob(mesh, {0, 0.7f, -0.6f}, {0.38f, 0.1f, 0.34f}, colors.paint);
    bothSides([&](float s) {
        for (float z : {0.65f, -0.65f}) {
            // The wheel centres are written out here, 0.55 to the side and 0.65 ahead or behind,
            // so wheels drawn elsewhere must use the same values to sit under the fenders.
            const Vec3 hub(s * 0.55f, look.wheel.radius, z);
            for (int k = 0; k < 5; ++k) {
                // Five plates from -52 to 52 degrees in steps of 26 form an arc over the wheel's
                // top, 0.07 clear of the tyre.
                const float angle = -52.f + 26.f * static_cast<float>(k);
                addBlock(mesh, hub + aboutX(angle) * Vec3(0, look.wheel.radius + 0.07f, 0), {0.32f, 0.03f, 0.17f},
                         colors.paint, aboutX(angle));
            }
            // Bridges the nose or tail and the fender: it spans x from 0.21 to 0.43, while the
            // fender plates begin at 0.39.
            addBlock(mesh, {s * 0.32f, look.wheel.radius + 0.36f, z}, {0.22f, 0.04f, 0.42f}, colors.paint);
        }
        addLamp(mesh, {s * 0.14f, 0.72f, 0.95f}, 0.05f, false);
    });
    addBlob(mesh, {0, 0.86f, 0.2f}, {0.17f, 0.12f, 0.22f}, colors.paint);
    addBlob(mesh, {0, 0.9f, 0.2f}, {0.035f, 0.1f, 0.21f}, colors.accent);
    addBlock(mesh, look.seat + Vec3(0, 0.0f, -0.06f), {0.3f, 0.09f, 0.55f}, kSeat);
    addBlock(mesh, {0, 0.74f, -0.95f}, {0.14f, 0.05f, 0.03f}, kTailLamp);
    if (look.racks) {
        for (float z0 : {0.38f, -0.42f}) {
            // The sign of the inner edge tells front from rear. Both racks are 0.44 long, with
            // crossbars at both ends and halfway: 0.38, 0.6 and 0.82 at the front.
            const float z1 = z0 > 0 ? 0.82f : -0.86f;
            bothSides([&](float s) { addRod(mesh, {s * 0.34f, 0.9f, z0}, {s * 0.34f, 0.9f, z1}, 0.015f, kDarkMetal, 6); });
            for (float z : {z0, (z0 + z1) * 0.5f, z1}) addRod(mesh, {-0.34f, 0.9f, z}, {0.34f, 0.9f, z}, 0.013f, kDarkMetal, 6);
        }
    }
    // Front bumper.
    bothSides([&](float s) { addRod(mesh, {s * 0.26f, 0.36f, 0.98f}, {s * 0.26f, 0.66f, 1.0f}, 0.022f, kDarkMetal, 6); });
    addRod(mesh, {-0.26f, 0.66f, 1.0f}, {0.26f, 0.66f, 1.0f}, 0.022f, kDarkMetal, 6);
    addRod(mesh, {-0.26f, 0.42f, 0.98f}, {0.26f, 0.42f, 0.98f}, 0.022f, kDarkMetal, 6);
    if (look.nerfBars) {
        bothSides([&](float s) {
            // The three rods of a side share the end points at z = 0.34 and -0.34, which closes
            // the bar around the footwell.
            addRod(mesh, {s * 0.46f, 0.38f, 0.34f}, {s * 0.46f, 0.38f, -0.34f}, 0.02f, colors.accent, 6);
            addRod(mesh, {s * 0.46f, 0.38f, 0.34f}, {s * 0.25f, 0.34f, 0.36f}, 0.02f, colors.accent, 6);
            addRod(mesh, {s * 0.46f, 0.38f, -0.34f}, {s * 0.25f, 0.34f, -0.36f}, 0.02f, colors.accent, 6);
        });
    }
    if (look.wing) {
        bothSides([&](float s) { addRod(mesh, {s * 0.2f, 0.76f, -0.84f}, {s * 0.18f, 1.06f, -1.0f}, 0.02f, kDarkMetal, 6); });
        // The plate is 0.04 thick and centred at 1.08, so its underside at 1.06 meets the tops of
        // the struts.
        addBlock(mesh, {0, 1.08f, -1.04f}, {0.56f, 0.04f, 0.22f}, colors.accent);
    }
    if (look.trailer) {
        addRod(mesh, {0, 0.36f, -0.9f}, {0, 0.36f, -1.35f}, 0.025f, kDarkMetal, 6);
        addBlock(mesh, {0, 0.58f, -1.85f}, {1.0f, 0.3f, 0.9f}, colors.accent);
        addBlock(mesh, {0, 0.42f, -1.85f}, {0.9f, 0.04f, 0.8f}, kDarkMetal);
        bothSides([&](float s) {
            // The axle height equals the wheel radius, so the trailer's wheels touch y = 0. The
            // metal hub is wider and set further out, reaching x = 0.68 against the tyre's 0.65,
            // so it shows.
            addAxleCylinder(mesh, {s * 0.58f, 0.24f, -1.85f}, 0.24f, 0.14f, kRubber, 14);
            addAxleCylinder(mesh, {s * 0.6f, 0.24f, -1.85f}, 0.13f, 0.16f, kMetal, 10);
        });
    }
    return mesh;
}

// Built around the centre of the bar with the steering stem reaching down from it, so the part can
// be turned for steering.
MeshData quadBars(const QuadLook& look) {
    MeshData mesh;
    addRod(mesh, {0, -0.18f, -0.02f}, {0, 0.02f, 0}, 0.025f, kDarkMetal, 6);
    const Vec3 grip = look.grip;
    // One straight bar joins both sides and stops 0.06 short of each grip point, where the rubber
    // takes over. This relies on the grip lying more than 0.06 out on +X.
    addRod(mesh, mirrored(grip) + Vec3(0.06f, 0, 0), grip - Vec3(0.06f, 0, 0), 0.014f, kMetal, 6);
    bothSides([&](float s) {
        const Vec3 g = s > 0 ? grip : mirrored(grip);
        addRod(mesh, g - Vec3(s * 0.06f, 0, 0), g + Vec3(s * 0.05f, 0, 0), 0.02f, kRubber, 6);
    });
    addBlock(mesh, {0, 0.04f, 0.03f}, {0.16f, 0.06f, 0.08f}, kDarkMetal);
    return mesh;
}

// Overlaps four blobs around the centre of the head, facing +Z, and lets the one that reaches
// furthest show. In units of the radius the front of the shell is at 1.1, the stripe at 1.12 and
// the visor at 1.21, so the visor covers the stripe.
MeshData helmet(float radius, const Color& shell, const Color& visor, const Color& stripe) {
    MeshData mesh;
    const float r = std::max(radius, 0.02f);
    addBlob(mesh, Vec3(0), {r, r * 1.02f, r * 1.1f}, shell, {1, 0, 0, 0}, 12, 7);
    addBlob(mesh, {0, r * 0.1f, r * 0.66f}, {r * 0.8f, r * 0.36f, r * 0.55f}, visor, {1, 0, 0, 0}, 10, 5);
    // Raised by 0.06, the stripe tops out at 1.06 over a shell of 1.02, while its lower end at
    // -0.94 stays inside.
    addBlob(mesh, {0, r * 0.06f, 0}, {r * 0.22f, r * 1.0f, r * 1.12f}, stripe, {1, 0, 0, 0}, 8, 4);
    // The chin bar under the visor closes the face of a full-face helmet.
    addBlob(mesh, {0, -r * 0.45f, r * 0.55f}, {r * 0.6f, r * 0.3f, r * 0.5f}, shell, {1, 0, 0, 0}, 10, 4);
    return mesh;
}

// Runs from the joint at the origin to the given end point. The radii should not be negative.
MeshData limb(const Vec3& end, float startRadius, float endRadius, const Color& color) {
    MeshData mesh;
    const float length = glm::length(end);
    // Without a length there is no direction to turn towards, so a single ball of the larger
    // radius stands in for the limb.
    if (length < 1e-4f) {
        addBlob(mesh, Vec3(0), Vec3(std::max(startRadius, endRadius)), color, {1, 0, 0, 0}, 8, 4);
        return mesh;
    }
    // One rounded rod narrowing from the joint it hangs from; its round ends are the joints.
    const float middle = std::max((startRadius + endRadius) * 0.5f, 0.005f);
    // The capsule has the mean radius, and its rings are then widened or narrowed to give the
    // taper. The extra two radii put the centres of its round ends on the joints.
    MeshData rod = capsule(middle, length + 2 * middle, 8, 4, color);
    const float half = length * 0.5f + middle;
    for (Vec3& p : rod.positions) {
        // The share is measured over the whole capsule, ends included. With radii 0.06 and 0.04
        // and a length of 0.4, half is 0.25, so the start joint at y = -0.2 lies at 0.1 and gets a
        // radius of 0.058.
        const float along = std::clamp((p.y + half) / (2 * half), 0.f, 1.f);  // 0 at the start joint
        const float radius = glm::mix(startRadius, endRadius, along) / middle;
        p.x *= radius;
        p.z *= radius;
    }
    append(mesh, transformed(rod, end * 0.5f, rotationFromTo(kUp, end)));
    return mesh;
}

// Built from the hips at the origin up to the neck. Offsets to the side and back are turned with
// the spine, so the shoulders and stripe follow a rider who leans.
MeshData torso(const Vec3& neck, float width, const Color& suit, const Color& stripe) {
    MeshData mesh;
    const float height = glm::length(neck);
    const Quat along = height > 1e-4f ? rotationFromTo(kUp, neck) : Quat(1, 0, 0, 0);
    const float half = std::max(width, 0.05f) * 0.5f;
    // The height radius is 0.58 of the spine's length, so the body reaches 8 % past both ends and
    // overlaps the parts joined there.
    addBlob(mesh, neck * 0.5f, {half * 0.9f, std::max(height, 0.05f) * 0.58f, half * 0.62f}, suit, along, 12, 6);
    addRod(mesh, neck * 0.88f + along * Vec3(-half * 0.82f, 0, 0), neck * 0.88f + along * Vec3(half * 0.82f, 0, 0),
           half * 0.32f, suit, 8);
    // A stripe down the back and a hump behind the neck, as racing leathers have.
    addBlob(mesh, neck * 0.5f + along * Vec3(0, 0, -half * 0.5f), {half * 0.25f, height * 0.5f, half * 0.2f}, stripe,
            along, 8, 4);
    addBlob(mesh, neck * 0.86f + along * Vec3(0, 0, -half * 0.5f), {half * 0.35f, height * 0.16f, half * 0.3f}, stripe,
            along, 8, 4);
    return mesh;
}

}  // namespace ks::meshgen
