#pragma once
// FrameRateLog: the measured frame rate of a windowed run, once a minute, so a player's log
// tells how the game ran on their machine.
#include <optional>

namespace ks {

class FrameRateLog {
public:
    static constexpr double kPeriodSeconds = 60.0;

    // Counts one presented frame at `nowSeconds` (wall time); once a period has passed since the
    // last report, returns the frames per second over that period.
    std::optional<double> frame(double nowSeconds) {
        if (!started) {
            started = true;
            periodStart = nowSeconds;
            return std::nullopt;
        }
        ++frames;
        const double elapsed = nowSeconds - periodStart;
        if (elapsed < kPeriodSeconds) return std::nullopt;
        const double fps = frames / elapsed;
        frames = 0;
        periodStart = nowSeconds;
        return fps;
    }

private:
    bool started = false;
    double periodStart = 0;
    long frames = 0;
};

}  // namespace ks
