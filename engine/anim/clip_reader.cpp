// Reading animation clips from JSON (content files and clips inline in scenes).
#include <algorithm>
#include <functional>

#include "engine/anim/animation_clip.h"
#include "engine/core/scene_loader.h"

namespace ks {

namespace {

// Fills clip structures from JSON and reports problems through a callback together with the JSON
// path. Its methods mirror the nesting: clip calls curve and event, which call target, value and
// argument. A problem in one field does not end the read; clip, curve and event note it, go on
// with the remaining fields and return false at the end, so one run can list several mistakes. The
// output may then be partly filled, and the return value tells whether to use it.
class ClipReader {
public:
    using Report = std::function<void(const std::string& path, const std::string& message)>;
    ClipReader(Report report, std::string base) : report(std::move(report)), base(std::move(base)) {}

    // The result is always false, so a caller can report and record a failure in one statement.
    // base goes in front of the path, so /curves/0 in the third clip of a file is reported as
    // /clips/2/curves/0.
    bool fail(const std::string& path, const std::string& message) {
        report(base + path, message);
        return false;
    }

    // A key value: a number, a bool, [x, y, z], [r, g, b, a] or "#rrggbb[aa]".
    bool value(const Json& j, Vec4& out, const std::string& path) {
        if (j.is_boolean()) {
            out = Vec4(j.get<bool>() ? 1.0f : 0.0f, 0, 0, 0);
            return true;
        }
        if (j.is_number()) {
            out = Vec4(j.get<float>(), 0, 0, 0);
            return true;
        }
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            // The fourth part starts at 1, so [0.5, 0, 1] read as a colour is opaque.
            out = Vec4(0, 0, 0, 1);
            for (size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_number()) return fail(path, "expected numbers");
                out[static_cast<int>(i)] = j[i].get<float>();
            }
            return true;
        }
        if (j.is_string()) {
            const std::string text = j.get<std::string>();
            if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
                unsigned long bits = 0;
                try {
                    // stoul throws on text it cannot convert, and the catch turns that into a
                    // reported error so that reading goes on.
                    bits = std::stoul(text.substr(1), nullptr, 16);
                } catch (...) {
                    return fail(path, "bad colour '" + text + "'");
                }
                // Six digits gain a full alpha byte: #ff8000 becomes ff8000ff, which gives 1,
                // about 0.5, 0 and 1. Both forms then unpack the same way.
                if (text.size() == 7) bits = bits << 8 | 0xff;
                out = Vec4(((bits >> 24) & 0xff) / 255.0f, ((bits >> 16) & 0xff) / 255.0f, ((bits >> 8) & 0xff) / 255.0f,
                           (bits & 0xff) / 255.0f);
                return true;
            }
        }
        return fail(path, "expected a number, bool, [x, y, z], [r, g, b, a] or colour");
    }

    bool target(const std::string& property, AnimationCurve& curve, const std::string& path) {
        if (property == "position") curve.target = CurveTarget::LocalPosition;
        else if (property == "rotation") curve.target = CurveTarget::LocalRotation;
        else if (property == "scale") curve.target = CurveTarget::LocalScale;
        else if (property == "active") curve.target = CurveTarget::Active;
        else {
            // The split is at the first dot, so A.b.c names component A and field b.c. Without a
            // dot, or with nothing on one side of it, the name is refused.
            const auto dot = property.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == property.size())
                return fail(path, "unknown property '" + property + "' (position, rotation, scale, active or Type.field)");
            curve.target = CurveTarget::Field;
            curve.component = property.substr(0, dot);
            curve.field = property.substr(dot + 1);
        }
        return true;
    }

    // Loops over the fields present instead of asking for known ones, so a misspelt field name is
    // reported and not silently dropped.
    bool curve(const Json& j, AnimationCurve& out, const std::string& path) {
        if (!j.is_object()) return fail(path, "expected a curve object");
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = path + "/" + it.key();
            const Json& v = it.value();
            if (it.key() == "path") {
                if (!v.is_string()) ok = fail(at, "expected string");
                else out.path = v.get<std::string>();
            } else if (it.key() == "property") {
                if (!v.is_string()) ok = fail(at, "expected string");
                else ok = target(v.get<std::string>(), out, at) && ok;
            } else if (it.key() == "relative") {
                if (!v.is_boolean()) ok = fail(at, "expected bool");
                else out.relative = v.get<bool>();
            } else if (it.key() == "interpolation") {
                const std::string mode = v.is_string() ? v.get<std::string>() : "";
                if (mode == "linear") out.interpolation = KeyInterpolation::Linear;
                else if (mode == "step") out.interpolation = KeyInterpolation::Step;
                else if (mode == "smooth") out.interpolation = KeyInterpolation::Smooth;
                else ok = fail(at, "expected linear, step or smooth");
            } else if (it.key() == "keys") {
                if (!v.is_array()) {
                    ok = fail(at, "expected an array of [time, value]");
                    continue;
                }
                for (size_t k = 0; k < v.size(); ++k) {
                    const std::string keyPath = at + "/" + std::to_string(k);
                    const Json& key = v[k];
                    const Json* time = nullptr;
                    const Json* value = nullptr;
                    if (key.is_array() && key.size() == 2) {
                        time = &key[0];
                        value = &key[1];
                    } else if (key.is_object() && key.contains("time") && key.contains("value")) {
                        time = &key["time"];
                        value = &key["value"];
                    }
                    // The tests run left to right, so the number is read only once the pointer and
                    // its type are known to fit. A key refused here is not stored.
                    if (!time || !time->is_number() || time->get<float>() < 0) {
                        ok = fail(keyPath, "expected [time >= 0, value]");
                        continue;
                    }
                    Keyframe frame;
                    frame.time = time->get<float>();
                    // The call stands before && ok, so the value is still read and its errors
                    // reported after an earlier failure. The other way round, the first mistake
                    // would hide later ones.
                    ok = this->value(*value, frame.value, keyPath + "/1") && ok;
                    // A key with a bad value is stored all the same, so the curve is not also
                    // reported as having no keys.
                    out.keys.push_back(frame);
                }
            } else {
                ok = fail(at, "unknown field");
            }
        }
        // Asks the JSON and not the curve, because a property that was present but wrong has had
        // its own error.
        if (!j.contains("property")) ok = fail(path, "missing \"property\"");
        if (out.keys.empty()) ok = fail(path, "a curve needs at least one key");
        return ok;
    }

    // An operation argument written in a clip: bool, int, float or string.
    bool argument(const Json& j, OpArg& out, const std::string& path) {
        // Integers are tested before numbers in general, since is_number also accepts them: 3
        // becomes an int and 3.5 a float. Null is accepted and leaves the argument as it was.
        if (j.is_boolean()) out = OpArg(j.get<bool>());
        else if (j.is_number_integer()) out = OpArg(j.get<int>());
        else if (j.is_number()) out = OpArg(j.get<float>());
        else if (j.is_string()) out = OpArg(j.get<std::string>());
        else if (!j.is_null()) return fail(path, "expected bool, number or string");
        return true;
    }

    bool event(const Json& j, AnimationEvent& out, const std::string& path) {
        if (!j.is_object()) return fail(path, "expected an event object");
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = path + "/" + it.key();
            const Json& v = it.value();
            if (it.key() == "time") {
                // The text "end" sets a flag and leaves time alone; ClipPlayback fires such events
                // when a pass reaches the length of the clip.
                if (v.is_string() && v.get<std::string>() == "end") out.atEnd = true;
                else if (v.is_number() && v.get<float>() >= 0) out.time = v.get<float>();
                else ok = fail(at, "expected seconds >= 0 or \"end\"");
            } else if (it.key() == "op" || it.key() == "component" || it.key() == "path") {
                if (!v.is_string()) {
                    ok = fail(at, "expected string");
                    continue;
                }
                std::string& slot = it.key() == "op" ? out.operation : it.key() == "component" ? out.component : out.path;
                slot = v.get<std::string>();
            } else if (it.key() == "arg") {
                ok = argument(v, out.argument, at) && ok;
            } else {
                ok = fail(at, "unknown field");
            }
        }
        if (out.operation.empty()) ok = fail(path, "missing \"op\"");
        if (!j.contains("time")) ok = fail(path, "missing \"time\"");
        return ok;
    }

    bool clip(const Json& j, AnimationClip& out) {
        if (!j.is_object()) return fail("", "expected a clip object");
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = "/" + it.key();
            const Json& v = it.value();
            if (it.key() == "name") {
                if (!v.is_string()) ok = fail(at, "expected string");
                else out.name = v.get<std::string>();
            } else if (it.key() == "length") {
                if (!v.is_number() || v.get<float>() < 0) ok = fail(at, "expected seconds >= 0");
                else out.length = v.get<float>();
            } else if (it.key() == "wrap") {
                const std::string mode = v.is_string() ? v.get<std::string>() : "";
                bool known = false;
                // The names come from the enum's own table, so the accepted words follow it; the
                // error text below is written by hand and has to be kept in step.
                for (const auto& [value, name] : EnumTraits<WrapMode>::names())
                    if (mode == name) {
                        out.wrap = value;
                        known = true;
                    }
                if (!known) ok = fail(at, "expected once, loop, pingPong or clamp");
            } else if (it.key() == "curves" || it.key() == "events") {
                if (!v.is_array()) {
                    ok = fail(at, "expected array");
                    continue;
                }
                for (size_t i = 0; i < v.size(); ++i) {
                    const std::string element = at + "/" + std::to_string(i);
                    if (it.key() == "curves") {
                        // The element is added first and filled in place. A failed one stays in
                        // the list, but ok is then false for the whole clip.
                        out.curves.emplace_back();
                        ok = curve(v[i], out.curves.back(), element) && ok;
                    } else {
                        out.events.emplace_back();
                        ok = event(v[i], out.events.back(), element) && ok;
                    }
                }
            } else {
                ok = fail(at, "unknown field");
            }
        }
        if (out.name.empty()) ok = fail("", "a clip needs a \"name\"");
        // Stands after the loop because JSON fields can come in any order, so only here have the
        // curves, events and length been read.
        out.finish();
        return ok;
    }

private:
    Report report;
    std::string base;
};

}  // namespace

// Clears the clip first so nothing of an earlier read survives. An error at the root has an empty
// path, which is shown as /.
bool readAnimationClip(const Json& json, AnimationClip& clip, std::vector<std::string>& errors, const std::string& jsonPath) {
    clip = AnimationClip{};
    auto collect = [&errors](const std::string& path, const std::string& message) {
        errors.push_back((path.empty() ? "/" : path) + ": " + message);
    };
    return ClipReader(collect, jsonPath).clip(json, clip);
}

// Inline clips go through the same reader as clip files; only the destination of errors differs,
// here the context of the field reader, with the path of the field as prefix.
bool FieldCodec<AnimationClip>::read(AnimationClip& out, const Json& j, FieldReader& r) {
    out = AnimationClip{};
    auto report = [&r](const std::string& path, const std::string& message) { r.context.error(path, message); };
    return ClipReader(report, r.jsonPath).clip(j, out);
}

}  // namespace ks
