/*
 * Passes application pauses and resumes on to the ad wrapper, dropping them while none exists.
 */
#include "game/ads/ads_resume_watch.h"

#include "game/ads/ads_manager_wrapper.h"

namespace ks {

void AdsResumeWatch::applicationPaused(bool paused) {
    if (AdsManagerWrapper* wrapper = AdsManagerWrapper::Instance.get()) wrapper->OnApplicationPause(paused);
}

}  // namespace ks
