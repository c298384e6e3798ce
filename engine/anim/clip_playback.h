#pragma once
// ClipPlayback: the clock of one playing clip. It wraps time by the clip's wrap mode and reports
// every event passed while advancing, each exactly once per pass over its time, however the
// frame times and the time scale cut the clip up.
#include <functional>
#include <memory>

#include "engine/anim/animation_clip.h"

namespace ks {

class ClipPlayback {
public:
    using EventSink = std::function<void(const AnimationEvent&)>;

    // Starts a clip at a normalized time (0 = start, 1 = one length in).
    void start(std::shared_ptr<const AnimationClip> clip, WrapMode wrap, float normalizedTime = 0);
    // Forgets the clip.
    void clear() { *this = ClipPlayback{}; }
    // Moves on by `seconds` of clip time (negative counts as 0), reporting passed events in order.
    void advance(float seconds, const EventSink& onEvent);

    // The clip, or nullptr.
    const std::shared_ptr<const AnimationClip>& clip() const { return playing; }
    // The time inside the clip to sample, after wrapping.
    float sampleTime() const;
    // Clip time since start, unwrapped, divided by the length (1.5 = one and a half passes).
    float normalizedTime() const;
    // True once a clip that plays once has reached its end.
    bool finished() const { return hasFinished; }
    // The wrap mode in use.
    WrapMode wrap() const { return wrapMode; }
    // Changes the wrap mode without restarting.
    void setWrap(WrapMode mode) { wrapMode = mode; }

private:
    void firePass(double from, double to, bool backwards, const EventSink& onEvent) const;
    void fireEnd(const EventSink& onEvent) const;

    std::shared_ptr<const AnimationClip> playing;
    WrapMode wrapMode = WrapMode::Once;
    double elapsed = 0;
    bool hasFinished = false;
    bool endPassed = false;  // once and clamp clips report their end a single time
};

}  // namespace ks
