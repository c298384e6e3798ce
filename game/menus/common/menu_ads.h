#pragma once
// The menus' side of the ad wrapper. A video offer counts the ad plug-in as initialised once the
// wrapper exists and its network has reported success ("InitSuccess"): the shared plug-in flag is
// raised by nothing, and an offer guarded by it alone could never be taken.
namespace ks {

// True when the ad wrapper exists and its network reported successful initialisation.
bool adPluginInitialised();
// True when the ad plug-in is initialised and a rewarded video is ready to show.
bool rewardedVideoReady();
// The notice a video offer shows when no video can play now, so the press still answers.
inline constexpr const char* kNoVideoNotice = "NO VIDEO RIGHT NOW\nPLEASE TRY AGAIN LATER";
// Asks the ad wrapper for an interstitial when it exists.
void requestInterstitial();
// Asks the ad wrapper for the top-centre banner when it exists.
void requestTopBanner();

}  // namespace ks
