#include "game/ads/ads_trigger_script.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/physics/collider.h"
#include "game/ads/ads_panel.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/freeride/call_panel.h"

namespace ks {

void AdsTrigger_Script::onTriggerEnter(Collider& other) {
    if (other.object().root().tag() != "Player") return;
    // The phone stays quiet until the rider has passed the map's ad point once.
    if (CallPanel* phone = CallPanel::Instance.get()) phone->afterAdsTrigger = true;
    AdsPanel* panel = AdsPanel::Instance.get();
    if (!panel) return;
    // Riding through again while the countdown runs must not start a second one.
    if (!panel->ShowAdsInterstitial()) return;
    engine().store().setInt(keys::ISGamePlayTriggerAds, 1);
}

KS_REGISTER_COMPONENT(AdsTrigger_Script) {}

}  // namespace ks
