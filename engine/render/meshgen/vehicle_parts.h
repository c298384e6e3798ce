#pragma once
// Generated vehicle models: every motorcycle and quad-bike family is built from closed low-poly
// parts with baked vertex colours, so a whole vehicle draws in a handful of calls without a
// texture. Positions are in the vehicle root's space (+Z forward, ground at y = 0) except for
// the moving parts, which are built around their own pivot.
#include <string>
#include <string_view>

#include "engine/core/mesh_data.h"

namespace ks::meshgen {

enum class WheelStyle { Spoked, Cast, Disc };

struct WheelLook {
    float radius = 0.33f;
    float width = 0.14f;
    float tyreHeight = 0.09f;  // rubber from the rim to the tread
    WheelStyle style = WheelStyle::Cast;
    bool knobs = false;        // off-road tread
    Color rim{0.55f, 0.57f, 0.6f, 1};
};

// Where the moving parts of a motorcycle hang, in the root's space at rest.
struct BikeRig {
    Vec3 steeringHead{0, 0.85f, 0.47f};  // top of the fork, where it pivots
    Vec3 frontHub{0, 0.33f, 0.72f};
    Vec3 rearHub{0, 0.33f, -0.72f};
    Vec3 swingarmPivot{0, 0.42f, -0.2f};
    Vec3 seat{0, 0.84f, -0.2f};          // where the rider's hips rest
    Vec3 peg{0.17f, 0.36f, -0.12f};      // the right foot peg (the left is mirrored)
    Vec3 grip{0.32f, 0.1f, -0.08f};      // the right grip, in the fork's own space
};

// The look of one motorcycle family: "sport", "cross", "cruiser" and the super roster's
// "hyper", "chopper", "rally" and "cafe".
struct BikeLook {
    std::string family;
    BikeRig rig;
    WheelLook front, rear;
    float tank = 1;            // tank size factor
    int fairing = 0;           // 0 naked, 1 nose fairing, 2 full fairing
    bool highMudguard = false;
    bool highExhaust = false;
    bool twinExhaust = false;
    bool numberPlates = false;
    bool wings = false;
    bool roundLamp = false;
    bool sissyBar = false;
};

// The quad bikes: "quad" (racks front and back), "quadsport" (bumper and nerf bars, no racks)
// "cargo" (a utility quad with a tray on a drawbar behind) and "quadrace" (no racks, a tall wing
// behind the seat, knobby spoked wheels).
struct QuadLook {
    std::string family;
    WheelLook wheel{0.3f, 0.25f, 0.12f, WheelStyle::Disc, false, {0.5f, 0.52f, 0.55f, 1}};
    Vec3 bars{0, 1.0f, 0.42f};   // handlebar pivot
    Vec3 seat{0, 0.9f, -0.18f};
    Vec3 peg{0.32f, 0.42f, -0.1f};
    Vec3 grip{0.36f, 0.06f, -0.06f};  // the right grip, in the bars' own space
    bool racks = true;
    bool nerfBars = false;
    bool trailer = false;
    bool wing = false;
};

struct VehicleColors {
    Color paint{0.8f, 0.1f, 0.1f, 1};
    Color accent{0.95f, 0.95f, 0.95f, 1};
};

// The family's look, or nullptr when the name is none of the families.
const BikeLook* bikeLook(std::string_view family);
const QuadLook* quadLook(std::string_view family);

// A wheel centred on its hub with the axle along X.
MeshData wheel(const WheelLook& look);

// The frame, engine, tank, seat, bodywork, exhaust and lights: everything fixed to the root.
MeshData motorcycleBody(const BikeLook& look, const VehicleColors& colors);
// Fork stanchions, yokes, bars and (on the off-road families) the high mudguard, around the
// steering head, with the fork running down -Y of its own space.
MeshData motorcycleFork(const BikeLook& look, const VehicleColors& colors);
// The sliders and low mudguard that ride up and down with the front hub, around the hub.
MeshData motorcycleForkLowers(const BikeLook& look, const VehicleColors& colors);
// The swingarm around its pivot, reaching back along -Z to the rear hub.
MeshData motorcycleSwingarm(const BikeLook& look);

MeshData quadBody(const QuadLook& look, const VehicleColors& colors);
// The bars and their clamp around the bar pivot.
MeshData quadBars(const QuadLook& look);

// The fork's rake: the angle from vertical of the line from the steering head to the front hub.
float forkRakeDegrees(const BikeRig& rig);

// --- rider parts (closed, smooth-shaded)
// A helmet centred on the head with a visor facing +Z and a stripe over the crown.
MeshData helmet(float radius, const Color& shell, const Color& visor, const Color& stripe);
// A tapered limb from the origin to `end`, with round joints at both ends.
MeshData limb(const Vec3& end, float startRadius, float endRadius, const Color& color);
// The chest from the hips (origin) up to `neck`, `width` across the shoulders.
MeshData torso(const Vec3& neck, float width, const Color& suit, const Color& stripe);

}  // namespace ks::meshgen
