#pragma once
// AdsResumeWatch: hands the application's resume to the ad wrapper (components do not see
// pause and resume) and keeps the time of the last app-open check, which starts at the zero
// time so the first resume after start passes the 30-second rule.
#include "engine/core/clock.h"
#include "engine/core/engine.h"

namespace ks {

class AdsResumeWatch : public EngineService {
public:
    explicit AdsResumeWatch(Engine&) {}
    // Tells the wrapper, when there is one, that the application was paused or resumed.
    void applicationPaused(bool paused) override;
    // UTC time of the last app-open check.
    DateTime Time1ForAds;
};

}  // namespace ks
