// The garage's rewarded videos: free coins, and an upgrade paid by watching instead of coins.
// The reward is given only in the video's completion action; with no video to show the press
// says so.
#include "engine/core/engine.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/common/menu_ads.h"
#include "game/menus/common/menu_audio.h"
#include "game/menus/common/menu_route.h"
#include "game/menus/garage/vehicle_selection.h"

namespace ks {

void VehicleSelection::LockVS_RVPanel(bool open) {
    playClick();
    show(VS_RvPanel, open);
}

void VehicleSelection::ShowVid() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (!ads || !ads->IsRewardedVideoAvailable()) {
        showNotice(engine(), kNoVideoNotice);
        return;
    }
    ads->ShowRewardedVideo(*this, [this] { GiveReward(); });
}

void VehicleSelection::GiveReward() {
    SettingsStore& s = store();
    s.setInt(keys::GameRewardS, s.getInt(keys::GameRewardS) + kFreeCoins);
    s.save();
    cashSetting();
    show(VS_RvPanel, false);
}

void VehicleSelection::ShowVidUpgradeFunc() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (!ads || !ads->IsRewardedVideoAvailable()) {
        showNotice(engine(), kNoVideoNotice);
        return;
    }
    const bool rider = characterPanel;
    // The confirmation's choice is kept for the completion: the dialog itself closes now.
    const int selection = rider ? skillShop.current_selection : parts.current_selection;
    DialoguesHandling(rider ? 3 : 0);
    ads->ShowRewardedVideo(*this, [this, rider, selection] {
        if (rider) {
            skillShop.current_selection = selection;
            buyCharacterSpecs();
        } else {
            parts.current_selection = selection;
            Buy();
        }
    });
}

}  // namespace ks
