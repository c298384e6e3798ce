/*
 * Ties the curves of one clip to live objects and writes sampled values into them. Construction
 * does the lookups and keeps only curves that resolve, so the per-frame work walks a flat list
 * without searching by name. captureBase stores start values for relative curves and has to run
 * before apply uses them; apply then evaluates the curves and either writes the value or blends it
 * with what the target holds now. Event dispatch is separate: it resolves its receiver afresh on
 * each call, from the same root.
 */
#include "engine/anim/clip_binding.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

namespace {
// An empty path means the root itself; other paths may yield null, which both callers check.
SceneObject* resolve(SceneObject& root, const std::string& path) { return path.empty() ? &root : root.findByPath(path); }
}  // namespace

ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, SceneObject& rootObject)
    : boundClip(std::move(clip)), root(&rootObject) {
    if (!boundClip) return;
    for (const auto& curve : boundClip->curves) {
        SceneObject* target = resolve(rootObject, curve.path);
        const std::string where = "animation '" + boundClip->name + "' on '" + rootObject.name() + "': ";
        if (!target) {
            Log::warning(where + "no child '" + curve.path + "'");
            continue;
        }
        // The curve pointer aims into the clip's own list, which boundClip keeps alive as long as
        // this binding. Component and field stay null for transform and active curves.
        Bound entry{&curve, target, nullptr, nullptr};
        if (curve.target == CurveTarget::Field) {
            Component* component = target->getComponentByName(curve.component);
            const FieldInfo* field = component ? component->type()->field(curve.field) : nullptr;
            // One usable setter is enough; a field without a float, colour, vector or bool setter
            // is refused here, so apply needs no null check on the field.
            const bool settable = field && (field->setFloat || field->setColor || field->setVec3 || field->setBool);
            if (!settable) {
                Log::warning(where + "'" + target->name() + "' has no animatable " + curve.component + "." + curve.field);
                continue;
            }
            entry.component = component;
            entry.field = field;
        }
        bound.push_back(entry);
    }
}

void ClipBinding::captureBase() {
    for (auto& entry : bound) {
        SceneObject* object = entry.object.get();
        // Absolute curves never read a base, and a handle may have lost its object since binding.
        if (!object || !entry.curve->relative) continue;
        const Transform& t = object->transform();
        switch (entry.curve->target) {
        case CurveTarget::LocalPosition: entry.base = Vec4(t.localPosition(), 0); break;
        case CurveTarget::LocalRotation: entry.baseRotation = t.localRotation(); break;
        case CurveTarget::LocalScale: entry.base = Vec4(t.localScale(), 0); break;
        case CurveTarget::Active: break;
        case CurveTarget::Field:
            if (Component* c = entry.component.get(); c && entry.field->getFloat) entry.base.x = entry.field->getFloat(*c);
            break;
        }
    }
}

// Blending starts from the value the target holds at the moment of the call, so with several
// bindings on one property the order of calls matters. A position x of 2, a sampled 10 and a
// weight of 0.25 give 4.
void ClipBinding::apply(float time, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    if (w <= 0) return;
    const bool full = w >= 1;
    // Flags and bools cannot be part-way: they switch when the clip has the larger share.
    const bool stepTaken = w >= 0.5f;
    for (const auto& entry : bound) {
        SceneObject* object = entry.object.get();
        if (!object) continue;
        const bool relative = entry.curve->relative;
        Vec4 v = entry.curve->evaluate(time);
        // Relative scale multiplies its base, so base 2 and key 1.5 give 3, while relative
        // positions and float fields add, so base 5 and key 2 give 7. Rotation is left out because
        // its base is a quaternion and is composed below.
        if (relative && entry.curve->target == CurveTarget::LocalScale) v = entry.base * v;
        else if (relative && entry.curve->target != CurveTarget::LocalRotation) v = entry.base + v;
        Transform& t = object->transform();
        switch (entry.curve->target) {
        case CurveTarget::LocalPosition: t.setLocalPosition(full ? Vec3(v) : glm::mix(t.localPosition(), Vec3(v), w)); break;
        case CurveTarget::LocalRotation: {
            // Euler keys are turned into a rotation per sample, so 0 -> 360 is one whole turn.
            const Quat turned = relative ? entry.baseRotation * quatFromEuler(Vec3(v)) : quatFromEuler(Vec3(v));
            t.setLocalRotation(full ? turned : glm::normalize(glm::slerp(t.localRotation(), turned, w)));
            break;
        }
        case CurveTarget::LocalScale: t.setLocalScale(full ? Vec3(v) : glm::mix(t.localScale(), Vec3(v), w)); break;
        case CurveTarget::Active:
            // setActive is called only on a change, so a steady curve does not call it again on
            // later frames.
            if (stepTaken && object->activeSelf() != (v.x != 0)) object->setActive(v.x != 0);
            break;
        case CurveTarget::Field: {
            Component* component = entry.component.get();
            if (!component) break;
            const FieldInfo& f = *entry.field;
            if (f.setFloat) {
                // Without a getter there is nothing to blend from, so the sampled value is written
                // in full whatever the weight.
                f.setFloat(*component, full || !f.getFloat ? v.x : f.getFloat(*component) + (v.x - f.getFloat(*component)) * w);
            } else if (f.setColor) {
                Color c{v.x, v.y, v.z, v.w};
                if (!full && f.getColor) {
                    const Color now = f.getColor(*component);
                    c = Color{now.r + (c.r - now.r) * w, now.g + (c.g - now.g) * w, now.b + (c.b - now.b) * w,
                              now.a + (c.a - now.a) * w};
                }
                f.setColor(*component, c);
            } else if (f.setVec3) {
                f.setVec3(*component, full || !f.getVec3 ? Vec3(v) : glm::mix(f.getVec3(*component), Vec3(v), w));
            } else if (f.setBool && stepTaken) {
                f.setBool(*component, v.x != 0);
            }
            break;
        }
        }
    }
}

void ClipBinding::dispatch(const AnimationEvent& event) const {
    SceneObject* rootObject = root.get();
    if (!rootObject) return;
    SceneObject* receiver = resolve(*rootObject, event.path);
    const std::string where = "animation event '" + event.operation + "' of '" + (boundClip ? boundClip->name : "") + "'";
    if (!receiver) {
        Log::warning(where + ": no child '" + event.path + "' below '" + rootObject->name() + "'");
        return;
    }
    if (!event.component.empty()) {
        Component* component = receiver->getComponentByName(event.component);
        if (!component) {
            Log::warning(where + ": '" + receiver->name() + "' has no component '" + event.component + "'");
            return;
        }
        component->invoke(event.operation, event.argument);
        return;
    }
    // Every component of the receiver that has the operation gets the call; the receiver may be
    // switched off or destroyed by one of them, so keep handles rather than raw pointers.
    std::vector<Ref<Component>> receivers;
    // The list is complete before the first call, so a component added by one of the calls gets
    // none itself.
    for (Component* c : receiver->allComponents())
        if (c->type() && c->type()->op(event.operation)) receivers.emplace_back(c);
    if (receivers.empty()) {
        Log::warning(where + ": no component of '" + receiver->name() + "' has that operation");
        return;
    }
    for (const auto& c : receivers)
        if (Component* live = c.get()) live->invoke(event.operation, event.argument);
}

}  // namespace ks
