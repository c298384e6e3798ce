#include "game/race/triggers/finish_point_active_setting.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(FinishPoint_activeSetting) {
    type.field("FinishPoints", &FinishPoint_activeSetting::FinishPoints)
        .op("showFinishPoints", &FinishPoint_activeSetting::showFinishPoints);
}

void FinishPoint_activeSetting::onStart() {
    for (const auto& point : FinishPoints)
        if (point) point->setActive(false);
    // A timed call, not a routine: it must survive this object being hidden meanwhile.
    callLater("showFinishPoints", 1.0);
}

void FinishPoint_activeSetting::showFinishPoints() {
    for (const auto& point : FinishPoints)
        if (point) point->setActive(true);
}

}  // namespace ks
