#pragma once
// FrameHoldBack: --slow-frames holds every frame back by a fixed time, so the quality upkeep's
// reaction to a collapsing frame rate can be tried on a fast machine, in the window.
#include <chrono>
#include <thread>

#include "engine/core/engine.h"

namespace ks {

class FrameHoldBack : public EngineService {
public:
    explicit FrameHoldBack(int milliseconds) : holdBack(milliseconds) {}
    void beginFrame() override { std::this_thread::sleep_for(holdBack); }

private:
    std::chrono::milliseconds holdBack;
};

}  // namespace ks
