/*
 * Requests a rewarded video whose completion raises the shared latch, once the plug-in flag is up.
 */
#include "game/ads/rewarded_video.h"

#include "engine/core/engine.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/ads/plugins_initialization.h"

namespace ks {

void RewardedVideo::showRewardedVideo() {
    auto& plugins = engine().service<PluginsInitialization>();
    if (!plugins.isPluginInitialized.load()) return;
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get())
        ads->ShowRewardedVideo(*this, [&plugins] { plugins.isRewarded.store(true); });
    // Clearing after the request cannot erase this video's reward, since the wrapper runs the
    // action on a later frame.
    plugins.isRewarded.store(false);
}

KS_REGISTER_COMPONENT(RewardedVideo) { type.op("showRewardedVideo", &RewardedVideo::showRewardedVideo); }

}  // namespace ks
