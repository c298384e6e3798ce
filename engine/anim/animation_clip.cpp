/*
 * Samples keyframed curves and puts a clip into the order sampling relies on: finish() sorts the
 * keys that evaluate() searches by bisection, so it has to run after keys are added or moved.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace ks {

Vec4 AnimationCurve::evaluate(float t) const {
    if (keys.empty()) return Vec4(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t, so a.time <= t < b.time, and among keys sharing a time the
    // last one counts.
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *after;
    const Keyframe& a = *(after - 1);
    const bool stepped = interpolation == KeyInterpolation::Step || target == CurveTarget::Active;
    if (stepped || b.time <= a.time) return a.value;
    float u = (t - a.time) / (b.time - a.time);
    if (interpolation == KeyInterpolation::Smooth) u = u * u * (3 - 2 * u);
    return a.value + (b.value - a.value) * u;
}

void AnimationClip::finish() {
    for (auto& curve : curves) {
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        if (!curve.keys.empty()) length = std::max(length, curve.keys.back().time);
    }
    for (const auto& event : events)
        if (!event.atEnd) length = std::max(length, event.time);
    // Events at the end sort after the timed ones; ties keep their written order.
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
        return (a.atEnd ? 1e30f : a.time) < (b.atEnd ? 1e30f : b.time);
    });
}

}  // namespace ks
