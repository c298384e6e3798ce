#include "game/ads/preempt_anrs.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/services/anr_supervisor.h"

namespace ks {

void PreemptANRs::onStart() {
    object().keepAcrossScenes();
    // Headless runs step as fast as they can and may spend long in one frame loading content on
    // purpose; the watchdog is for the played game.
    if (engine().headless()) return;
    engine().service<ANRSupervisor>().start();
}

#ifndef NDEBUG
void PreemptANRs::OnTestButtonClicked() {
    ANRSupervisor& supervisor = engine().service<ANRSupervisor>();
    supervisor.start();
    supervisor.generateANROnMainThreadTEST();
}
#endif

KS_REGISTER_COMPONENT(PreemptANRs) {
#ifndef NDEBUG
    type.op("OnTestButtonClicked", &PreemptANRs::OnTestButtonClicked);
#else
    (void)type;
#endif
}

}  // namespace ks
