#pragma once
// ClipBinding: one clip bound to one object tree. Paths, components and fields are looked up
// once; a missing one is reported once and its curve skipped.
#include <memory>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;
class Component;
struct FieldInfo;

class ClipBinding {
public:
    // Binds every curve of the clip below `root`.
    ClipBinding(std::shared_ptr<const AnimationClip> clip, SceneObject& root);

    // The bound clip.
    const std::shared_ptr<const AnimationClip>& clip() const { return boundClip; }
    // Sets every bound property to its value at `time`; with a weight below 1, moves each that
    // share of the way from its present value (blends between clips).
    void apply(float time, float weight = 1);
    // Remembers the present pose as the base of relative curves (call when the clip starts).
    void captureBase();
    // Calls an event's operation on its receiver; warns when nothing receives it.
    void dispatch(const AnimationEvent& event) const;

private:
    struct Bound {
        const AnimationCurve* curve;
        Ref<SceneObject> object;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        Vec4 base{0};            // relative curves: the value when the clip started
        Quat baseRotation{1, 0, 0, 0};
    };
    std::shared_ptr<const AnimationClip> boundClip;
    Ref<SceneObject> root;
    std::vector<Bound> bound;
};

}  // namespace ks
