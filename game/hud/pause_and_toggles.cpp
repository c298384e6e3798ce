/*
 * Freezes and restarts play for the pause menu, and brings the music, sound and control buttons in
 * line with the choices in the settings store. Nothing is kept here between calls: each method
 * gets the HUD, reads the store, and writes to the HUD's fields or to the UIManager on the same
 * object. The apply methods only read a choice, so a new value must be stored before they run.
 */
#include "game/hud/pause_and_toggles.h"

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_manager.h"
#include "game/race/lap_manager.h"

namespace ks {

namespace {

// The picture at `index`, or nothing when the list is shorter (a scene without faces).
const AssetRef* pictureAt(const std::vector<AssetRef>& pictures, int index) {
    // An empty reference counts as missing too, so callers keep the picture they have. The result
    // points into the list itself and is good only while that list is unchanged.
    if (index < 0 || index >= static_cast<int>(pictures.size()) || pictures[index].empty()) return nullptr;
    return &pictures[index];
}

void setFace(const Ref<UiImage>& image, const std::vector<AssetRef>& pictures, int index) {
    if (!image) return;
    if (const AssetRef* picture = pictureAt(pictures, index)) image->setSprite(*picture);
}

void setPressedFace(const Ref<Button>& button, const std::vector<AssetRef>& pictures, int index) {
    if (!button) return;
    if (const AssetRef* picture = pictureAt(pictures, index)) button->pressedSprite = *picture;
}

void vehicleSoundsOff() {
    if (LapManager* laps = LapManager::Instance.get()) laps->soundOff();
}

void vehicleSoundsOn() {
    if (LapManager* laps = LapManager::Instance.get()) laps->soundOn();
}

}  // namespace

// --- pause and resume

void PauseAndToggles::pause(UIController& hud) const {
    Engine& engine = hud.engine();
    SettingsStore& store = engine.store();
    UIManager* references = hud.object().getComponent<UIManager>();
    if (references) {
        const bool bike = store.getString(keys::vehicleSelection) == vehicle_kind::Bike;
        show(references->tiltBtn, bike);
        show(references->simpleBtn, bike);
    }
    engine.time().setTimeScale(0);
    engine.service<AudioService>().setPaused(true);
    show(hud.adsCall321Panel, false);
    hud.activatingPanels(4);
    vehicleSoundsOff();
    // Time, audio and the pause slot are dealt with by now, so a HUD object without a UIManager
    // still pauses and only lacks the mode's panels.
    if (!references) return;
    show(references->missionObjectiveBox, false);
    show(references->fadeInOut, false);
    if (sceneMode(engine).is(GameMode::FreeRide)) {
        show(references->freeMode_PanelUI, true);
        show(hud.miniMapNew, false);
    } else {
        show(references->freeMode_PanelUI, false);
        hud.missionClock.hideMissionPanels(hud);
    }
}

void PauseAndToggles::resume(UIController& hud) const {
    Engine& engine = hud.engine();
    engine.time().setTimeScale(1);
    engine.service<AudioService>().setPaused(false);
    hud.activatingPanels(0);
    show(hud.adsCall321Panel, true);
    // pause silences the vehicles whatever the setting, so they get their sound back only if the
    // stored choice is on, which is 0.
    if (engine.store().getInt(keys::sound) == 0) vehicleSoundsOn();
    if (sceneMode(engine).is(GameMode::FreeRide)) show(hud.miniMapNew, true);
}

// --- stored choices

void PauseAndToggles::applyMusic(UIController& hud) const {
    // The stored number is both the choice and the picture index: 0 takes picture 0, reads ON and
    // unmutes, while 1 takes picture 1, reads OFF and mutes. A value past the end of the list
    // leaves the picture alone but still mutes.
    const int music = hud.engine().store().getInt(keys::music);
    setFace(hud.music_image, hud.music_on_off, music);
    setPressedFace(hud.music_btn, hud.music_on_off_pressed, music);
    setHudText(hud.music_state_text.get(), music == 0 ? "ON" : "OFF");
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->muteAllMusics(music != 0);
}

void PauseAndToggles::applySound(UIController& hud) const {
    const int sound = hud.engine().store().getInt(keys::sound);
    setFace(hud.sound_image, hud.sound_on_off, sound);
    setPressedFace(hud.sound_btn, hud.sound_on_off_pressed, sound);
    setHudText(hud.sound_state_text.get(), sound == 0 ? "ON" : "OFF");
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->muteAllSounds(sound != 0);
}

void PauseAndToggles::applyControls(UIController& hud) const {
    const SettingsStore& store = hud.engine().store();
    const std::string kind = store.getString(keys::vehicleSelection);
    const bool tilt = store.getInt(keys::controls) == 1;
    // Any other vehicle kind leaves markers and canvases as they were.
    if (kind != vehicle_kind::Atv && kind != vehicle_kind::Bike) return;

    show(hud.butnImageSelected, !tilt);
    show(hud.tiltImageSelected, tilt);
    // Entry 0 of both lists is for the buttons and entry 1 for tilt; the chosen scheme draws from
    // controllers_pressed. With tilt stored, button_image gets controllers[0] and tilt_image gets
    // controllers_pressed[1].
    setFace(hud.button_image, tilt ? hud.controllers : hud.controllers_pressed, 0);
    setFace(hud.tilt_image, tilt ? hud.controllers_pressed : hud.controllers, 1);

    UIManager* references = hud.object().getComponent<UIManager>();
    if (!references) return;
    const bool bike = kind == vehicle_kind::Bike;
    // Each canvas is set on every call, so a change of scheme also hides the one used before.
    show(references->buttons_control, bike && !tilt);
    show(references->quadBike_ControlCanvas, !bike && !tilt);
    show(references->tilt_control, bike && tilt);
    show(references->tiltSimpleBikeControls, bike && tilt);
    show(references->tiltQuadBikeControls, false);
    if (bike && sceneMode(hud.engine()).is(GameMode::FreeRide))
        if (SceneObject* bikeTilt = references->tiltSimpleBikeControls.get(); bikeTilt && bikeTilt->childCount() > 0)
            bikeTilt->child(0).setActive(false);
}

}  // namespace ks
