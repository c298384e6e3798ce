#include "game/hud/canvas_on_off.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/input.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/race/lap_manager.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_manager.h"
#include "game/vehicles/cameras/camera_animation_three.h"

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

void CanvasOn_OFF::onCreate() {
    // Read before the HUD's start-up clears it: the intro becomes active while the race is set up.
    retried = engine().store().getInt(keys::Retry) == 1;
}

void CanvasOn_OFF::onStart() {
    instance = this;
    if (!sceneMode(engine()).rankedRace()) {
        // Only the circuit races wait for an intro; the other set-ups start their own way, so the
        // intro leaves without restarting anything.
        wasHandedOver = true;
        removeIntro();
        return;
    }
    show(SkipIntroButton, true);
    if (LapManager* laps = LapManager::Instance.get()) laps->soundOff();
    // The intro camera films the grid; the chase camera of the kind comes back at the hand-over.
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get()) {
        show(spawn->bike_camera, false);
        show(spawn->atv_Camera, false);
    }
    show(Canvas, false);
    if (retried) {
        Log::info("CanvasOn_OFF: a retried race skips its intro");
        On_Convas();
    }
}

bool CanvasOn_OFF::skipPressed() const {
    const InputService* input = engine().findService<InputService>();
    // While paused, Enter and clicks belong to the pause panel.
    if (!input || engine().time().timeScale() == 0) return false;
    if (input->getKeyDown("return") || input->getKeyDown("space") || input->getMouseButtonDown(0) ||
        input->getJoystickButtonDown(0))
        return true;
    for (const Touch& touch : input->touches())
        if (touch.phase == TouchPhase::Began && !touch.fromMouse) return true;
    return false;
}

void CanvasOn_OFF::onFrame() {
    if (!wasHandedOver && skipPressed()) On_Convas();
}

void CanvasOn_OFF::On_Convas() {
    if (wasHandedOver) return;
    wasHandedOver = true;
    if (LapManager* laps = LapManager::Instance.get()) laps->soundOn();
    restarted = false;
    if (RaceManager* race = RaceManager::Instance.get()) race->CacncelCAlling();
    // A skipped flight never reaches its last event, which hands the picture to the chase camera.
    if (CameraAnimation_three* flight = CameraAnimation_three::Instance.get()) flight->Animation_Camera_Event();
    show(SkipIntroButton, false);
    show(Canvas, true);
    removeIntro();
}

void CanvasOn_OFF::removeIntro() {
    if (SceneObject* introObject = intro.get()) engine().destroy(introObject->parent() ? *introObject->parent() : *introObject);
}

void CanvasOn_OFF::onDestroy() {
    if (instance.get() == this) instance.reset();
    // Only the hand-over destroys the intro on purpose; a scene closing around it shows nothing.
    if (!wasHandedOver) return;
    Ref<SceneObject> shown = countdown;
    if (!shown)
        if (RaceManager* race = RaceManager::Instance.get()) shown = race->ready_start;
    show(shown, true);
    show(SkipIntroButton, false);
}

}  // namespace ks
