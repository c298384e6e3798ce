/*
 * Keeps unwrapped elapsed time and derives both the sample time and the passed events from it.
 * start sets the clock, advance moves it and reports events pass by pass, and sampleTime folds the
 * total back into the clip without changing anything. Because elapsed is never wrapped, the pass
 * number is simply elapsed divided by length, rounded down.
 */
#include "engine/anim/clip_playback.h"

#include <algorithm>
#include <cmath>

namespace ks {

namespace {
// A frame longer than this many passes of a looping clip reports only the last ones.
constexpr double kMaximumPassesPerAdvance = 64;
}  // namespace

void ClipPlayback::start(std::shared_ptr<const AnimationClip> clip, WrapMode wrap, float normalizedTime) {
    playing = std::move(clip);
    wrapMode = wrap;
    const double length = playing ? playing->length : 0;
    // A normalized 1.5 on a clip of 2 seconds starts at 3; events before that point are not
    // reported.
    elapsed = std::max(0.0, static_cast<double>(normalizedTime)) * length;
    hasFinished = false;
    endPassed = false;
}

void ClipPlayback::firePass(double from, double to, bool backwards, const EventSink& onEvent) const {
    const auto& events = playing->events;
    if (!backwards) {
        // The start is included and the end is not, so an event on a frame boundary fires in the
        // next advance and not twice.
        for (const auto& e : events)
            if (!e.atEnd && e.time >= from && e.time < to) onEvent(e);
        return;
    }
    // Playing a ping-pong clip backwards, clip time runs from `to` down to `from`.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (!it->atEnd && it->time < playing->length && it->time > from && it->time <= to) onEvent(*it);
}

void ClipPlayback::fireEnd(const EventSink& onEvent) const {
    const double length = playing->length;
    for (const auto& e : playing->events)
        if (e.atEnd || e.time >= length) onEvent(e);
}

void ClipPlayback::advance(float seconds, const EventSink& onEvent) {
    if (!playing || hasFinished) return;
    const double step = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    const double length = playing->length;
    const double from = elapsed;
    const double to = elapsed + step;
    elapsed = to;

    if (wrapMode == WrapMode::Once || wrapMode == WrapMode::ClampForever || length <= 0) {
        if (endPassed) return;
        firePass(from, std::min(to, length), false, onEvent);
        if (to >= length) {
            endPassed = true;
            fireEnd(onEvent);
            // A clamp clip does not become finished; endPassed alone keeps its end events from
            // repeating.
            if (wrapMode != WrapMode::ClampForever) hasFinished = true;
        }
        return;
    }

    double pass = std::floor(from / length);
    const double lastPass = std::floor(to / length);
    // From pass 0 to pass 100 the loop starts at pass 36.
    if (lastPass - pass > kMaximumPassesPerAdvance) pass = lastPass - kMaximumPassesPerAdvance;
    for (; pass <= lastPass; ++pass) {
        // With length 2, moving from 1.5 to 4.5 visits pass 0 from 1.5 to 2, pass 1 in full and
        // pass 2 from 0 to 0.5.
        const double passStart = pass * length;
        const double localFrom = std::max(from, passStart) - passStart;
        const double localTo = std::min(to - passStart, length);
        if (localFrom >= length || localTo < localFrom) continue;
        const bool backwards = wrapMode == WrapMode::PingPong && static_cast<long long>(pass) % 2 == 1;
        // Local time is mirrored: on a length of 2, local 0.5 to 1 is clip time 1.5 down to 1.
        if (backwards) firePass(length - localTo, length - localFrom, true, onEvent);
        else firePass(localFrom, localTo, false, onEvent);
        if (to - passStart >= length) fireEnd(onEvent);
    }
}

float ClipPlayback::sampleTime() const {
    if (!playing) return 0;
    const double length = playing->length;
    if (length <= 0) return 0;
    switch (wrapMode) {
    case WrapMode::Once:
    case WrapMode::ClampForever: return static_cast<float>(std::min(elapsed, length));
    case WrapMode::Loop: return static_cast<float>(std::fmod(elapsed, length));
    case WrapMode::PingPong: {
        // At elapsed 3.5 and length 2, pass 1 is odd and local is 1.5, so the sample is taken at
        // 0.5.
        const double pass = std::floor(elapsed / length);
        const double local = elapsed - pass * length;
        return static_cast<float>(static_cast<long long>(pass) % 2 == 1 ? length - local : local);
    }
    }
    return 0;
}

float ClipPlayback::normalizedTime() const {
    if (!playing || playing->length <= 0) return hasFinished ? 1.0f : 0.0f;
    return static_cast<float>(elapsed / playing->length);
}

}  // namespace ks
