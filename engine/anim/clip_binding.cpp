#include "engine/anim/clip_binding.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

namespace {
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
        Bound entry{&curve, target, nullptr, nullptr};
        if (curve.target == CurveTarget::Field) {
            Component* component = target->getComponentByName(curve.component);
            const FieldInfo* field = component ? component->type()->field(curve.field) : nullptr;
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

void ClipBinding::apply(float time) {
    for (const auto& entry : bound) {
        SceneObject* object = entry.object.get();
        if (!object) continue;
        const Vec4 v = entry.curve->evaluate(time);
        switch (entry.curve->target) {
        case CurveTarget::LocalPosition: object->transform().setLocalPosition(Vec3(v)); break;
        case CurveTarget::LocalRotation: object->transform().setLocalEulerAngles(Vec3(v)); break;
        case CurveTarget::LocalScale: object->transform().setLocalScale(Vec3(v)); break;
        case CurveTarget::Active:
            if (object->activeSelf() != (v.x != 0)) object->setActive(v.x != 0);
            break;
        case CurveTarget::Field: {
            Component* component = entry.component.get();
            if (!component) break;
            const FieldInfo& f = *entry.field;
            if (f.setFloat) f.setFloat(*component, v.x);
            else if (f.setColor) f.setColor(*component, Color{v.x, v.y, v.z, v.w});
            else if (f.setVec3) f.setVec3(*component, Vec3(v));
            else if (f.setBool) f.setBool(*component, v.x != 0);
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
