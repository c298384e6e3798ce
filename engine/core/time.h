#pragma once
// Time: the frame clock every component reads. Scaled values follow the time scale; unscaled and
// real values do not.
#include <cstdint>

namespace ks {

class Time {
public:
    // Seconds of this frame, scaled (the fixed step while a physics step runs).
    double deltaTime() const { return inPhysicsStep ? fixedStepSeconds : scaledFrame; }
    // Seconds of this frame, ignoring the time scale.
    double unscaledDeltaTime() const { return unscaledFrame; }
    // Scaled seconds since the engine started (frozen while the time scale is 0).
    double gameTime() const { return scaledTotal; }
    // Unscaled seconds since the engine started, following the (capped) frame times.
    double unscaledTime() const { return unscaledTotal; }
    // Seconds of the wall clock since the engine started (the runner steps it at 60 Hz).
    double realTime() const { return realTotal; }
    // The fixed physics step in seconds (default 1/60).
    double fixedStep() const { return fixedStepSeconds; }
    // Changes the fixed physics step (must be positive).
    void setFixedStep(double seconds) {
        if (seconds > 0) fixedStepSeconds = seconds;
    }
    // The time scale: 0 paused, 0.5 slow motion, 1 normal.
    double timeScale() const { return scale; }
    // Sets the time scale (negative values count as 0).
    void setTimeScale(double value) { scale = value < 0 ? 0 : value; }
    // The number of the current frame (1 in the first frame); between frames, the last one.
    uint64_t frameCount() const { return frames; }
    // The longest frame the engine accepts; a longer stall is cut to this.
    double maximumFrameTime() const { return maxFrame; }
    // Changes the frame-time cap.
    void setMaximumFrameTime(double seconds) {
        if (seconds > 0) maxFrame = seconds;
    }
    // True while physics steps run.
    bool inFixedStep() const { return inPhysicsStep; }
    // Scaled seconds simulated by physics so far.
    double fixedTime() const { return fixedTotal; }

private:
    friend class Engine;
    double scaledFrame = 0;
    double unscaledFrame = 0;
    double scaledTotal = 0;
    double unscaledTotal = 0;
    double realTotal = 0;
    double fixedTotal = 0;
    double fixedStepSeconds = 1.0 / 60.0;
    double scale = 1;
    double maxFrame = 1.0 / 3.0;
    double physicsAccumulator = 0;
    uint64_t frames = 0;
    bool inPhysicsStep = false;
};

}  // namespace ks
