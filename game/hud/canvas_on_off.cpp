#include "game/hud/canvas_on_off.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/foundation/show.h"
#include "game/race/lap_manager.h"
#include "game/race/race_manager.h"

namespace ks {

Ref<CanvasOn_OFF> CanvasOn_OFF::instance;

KS_REGISTER_COMPONENT(CanvasOn_OFF) {
    type.field("Canvas", &CanvasOn_OFF::Canvas)
        .field("SkipIntroButton", &CanvasOn_OFF::SkipIntroButton)
        .field("intro", &CanvasOn_OFF::intro)
        .field("countdown", &CanvasOn_OFF::countdown)
        .field("restarted", &CanvasOn_OFF::restarted)
        .op("On_Convas", &CanvasOn_OFF::On_Convas);
}

void CanvasOn_OFF::onStart() {
    instance = this;
    show(SkipIntroButton, true);
    if (LapManager* laps = LapManager::Instance.get()) laps->soundOff();
    show(Canvas, false);
}

void CanvasOn_OFF::On_Convas() {
    if (handedOver) return;
    handedOver = true;
    if (LapManager* laps = LapManager::Instance.get()) laps->soundOn();
    restarted = false;
    if (RaceManager* race = RaceManager::Instance.get()) race->CacncelCAlling();
    show(SkipIntroButton, false);
    show(Canvas, true);
    if (SceneObject* introObject = intro.get()) engine().destroy(introObject->parent() ? *introObject->parent() : *introObject);
}

void CanvasOn_OFF::onDestroy() {
    if (instance.get() == this) instance.reset();
    // Only the hand-over destroys the intro on purpose; a scene closing around it shows nothing.
    if (!handedOver) return;
    Ref<SceneObject> shown = countdown;
    if (!shown)
        if (RaceManager* race = RaceManager::Instance.get()) shown = race->ready_start;
    show(shown, true);
    show(SkipIntroButton, false);
}

}  // namespace ks
