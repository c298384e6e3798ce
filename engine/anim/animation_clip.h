#pragma once
// AnimationClip: keyframed curves of properties of an object tree, addressed by child path, and
// events that call operations by name at a time or at the end. Clips are plain data; a
// ClipBinding applies one to a particular object tree.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace ks {

enum class WrapMode { Once, Loop, PingPong, ClampForever };
enum class KeyInterpolation { Linear, Step, Smooth };

// What a curve drives.
enum class CurveTarget {
    LocalPosition,  // value xyz
    LocalRotation,  // Euler degrees xyz, interpolated as numbers so a 0 -> 360 key pair is a full turn
    LocalScale,     // value xyz
    Active,         // value x: 0 inactive, anything else active (always stepped)
    Field,          // a registered field "ComponentType.field": float (x), Vec3 (xyz), colour (xyzw), bool (x)
};

struct Keyframe {
    float time = 0;
    Vec4 value{0};
};

struct AnimationCurve {
    std::string path;       // child path below the animated object; "" = the object itself
    CurveTarget target = CurveTarget::LocalPosition;
    std::string component;  // for Field curves
    std::string field;      // for Field curves
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    // Values are offsets from the pose at the moment the clip starts (positions and floats add,
    // rotations turn further, scales multiply), so a flip works from any heading.
    bool relative = false;
    std::vector<Keyframe> keys;  // sorted by time

    // The value at time t (held before the first and after the last key).
    Vec4 evaluate(float t) const;
};

struct AnimationEvent {
    float time = 0;
    bool atEnd = false;     // fires whenever the clip reaches its end, whatever its length
    std::string path;       // receiver object below the animated one; "" = the object itself
    std::string component;  // "" = every component of the receiver that has the operation
    std::string operation;
    OpArg argument;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; at least the last key's time
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    // Sorts keys and events and makes `length` cover every key and event.
    void finish();
};

// Reads a clip from JSON; false with every problem (prefixed by its JSON path) in `errors`.
//   {"name": "frontFlip", "length": 1, "wrap": "once"|"loop"|"pingPong"|"clamp",
//    "curves": [{"path": "Body", "property": "rotation"|"position"|"scale"|"active"|"Image.fillAmount",
//                "interpolation": "linear"|"step"|"smooth", "relative": false,
//                "keys": [[0, [0,0,0]], [1, [360,0,0]]]}],
//    "events": [{"time": 0.5 | "end", "op": "Name", "component": "Type", "path": "Child", "arg": 1}]}
bool readAnimationClip(const Json& json, AnimationClip& clip, std::vector<std::string>& errors,
                       const std::string& jsonPath = "");

// Clips inline in scene and template content.
template <>
struct FieldCodec<AnimationClip> {
    static bool read(AnimationClip& out, const Json& j, FieldReader& r);
};

}  // namespace ks

KS_ENUM(ks::WrapMode, {ks::WrapMode::Once, "once"}, {ks::WrapMode::Loop, "loop"}, {ks::WrapMode::PingPong, "pingPong"},
        {ks::WrapMode::ClampForever, "clamp"});
