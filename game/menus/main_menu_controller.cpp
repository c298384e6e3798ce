/*
 * Drives the main menu from a single button dispatcher, a set of mutually exclusive panels and a
 * per-frame countdown. At start it shows the balance, opens panel 0, applies the stored music and
 * sound choices and only then starts the menu music. Toggles write the store first and then call
 * the same apply methods that start uses, so the store is the one source for faces, texts and
 * muting. The countdown runs on the component's own fields; when it ends it resets the slot
 * machine's counter and the three stored spin clicks.
 */
#include "game/menus/main_menu_controller.h"

#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_array.h"
#include "engine/ui/text.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/scene_flow.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/common/menu_ads.h"
#include "game/menus/common/menu_audio.h"
#include "game/menus/common/menu_links.h"
#include "game/menus/common/toggle_faces.h"
#include "game/menus/rewards/slot_machine_control.h"

namespace ks {

Ref<MainMenuController> MainMenuController::Instance;

void MainMenuController::onCreate() {
    Instance = this;
    (void)engine().store().getInt(keys::cycle, 0);
}

void MainMenuController::onDestroy() {
    // Another menu may have taken Instance before this one is destroyed; the check keeps its
    // reference from being cleared.
    if (Instance.get() == this) Instance.reset();
}

void MainMenuController::onStart() {
    engine().service<AudioService>().setVolume(1);
    requestTopBanner();
    SettingsStore& store = engine().store();
    (void)store.getInt(keys::cycle, 0);
    showBalance();
    activatingPanels(0);
    musicSetting();
    soundSetting();
    // Written only while the key is missing, so a value stored later under it survives each new
    // start of the menu.
    if (!store.hasKey(keys::VeryFirstOpen)) store.setInt(keys::VeryFirstOpen, 1);
    playMenuMusic();
    // Sets the ready mark and the countdown text as opposites straight away; countDown keeps them
    // so on each frame.
    show(spinReadyTxtOn, !sm_timerIsRunning);
    if (Text* text = timeText.get()) text->object().setActive(sm_timerIsRunning);
}

void MainMenuController::showBalance() {
    // Reads the stored coins afresh each time, so "home" calls it to pick up coins changed while
    // another panel was open.
    if (Text* text = MainmenuSCore.get()) text->setText(std::to_string(engine().store().getInt(gameCash, 0)));
}

void MainMenuController::btnEvents(const std::string& name) {
    SettingsStore& store = engine().store();
    // These three names share one path because the name itself selects the configured link; only
    // "rateUs" also leaves a stored mark.
    if (name == "moreApps" || name == "rateUs" || name == "cpNewBike") {
        playClick();
        if (name == "rateUs") store.setInt(keys::rated, 1);
        openConfiguredLink(engine(), name);
    } else if (name == "settings") {
        playClick();
        activatingPanels(1);
    } else if (name == "exit") {
        // "exit" only opens the confirmation, panel 2; "quit" is the name that ends the
        // application.
        playClick();
        store.setInt(keys::cycle, 1);
        activatingPanels(2);
    } else if (name == "slotMachine") {
        playClick();
        // Lowers the background cue to 0.15 while the slot machine panel opens; without an audio
        // manager the panel still opens.
        if (auto* audio = AudioManagerMy::audioInstance.get()) audio->setVolumeMusic(kSlotMusicVolume, cues::musicBG);
        activatingPanels(3);
    } else if (name == "play") {
        playClick();
        handOffThroughLoadingScreen(engine(), scenes::GameModeSelection);
    } else if (name == "quit") {
        playClick();
        engine().service<Device>().quit();
    } else if (name == "cross") {
        playClick();
        activatingPanels(0);
    } else if (name == "home") {
        playClick();
        showBalance();
        activatingPanels(0);
    } else if (name == "sound") {
        // 0 means on and 1 means off, so 1 - value swaps them: 0 becomes 1 and mutes, 1 becomes 0
        // and restores. The new value must be stored before soundSetting, which reads it back. The
        // same holds for "music" below.
        store.setInt(keys::sound, 1 - store.getInt(keys::sound, 0));
        soundSetting();
    } else if (name == "music") {
        store.setInt(keys::music, 1 - store.getInt(keys::music, 0));
        musicSetting();
    }
    // "1", "2", "3" and every other name: nothing.
}

// The indexes follow the order of the panels list: 0 home, 1 settings, 2 exit confirmation, 3 slot
// machine. Reordering that list changes what the buttons open.
void MainMenuController::activatingPanels(int k) { showExclusive(panels, k, "MainMenuController"); }

void MainMenuController::musicSetting() {
    const int value = engine().store().getInt(keys::music, 0);
    showToggleFace(music_image, music_on_off, music_btn, music_on_off_pressed, value);
    if (Text* text = music_state_text.get()) text->setText(value == 0 ? "ON" : "OFF");
    // Any value but 0 mutes, matching the "OFF" text above; a missing key reads as 0 and so counts
    // as on.
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->muteAllMusics(value != 0);
}

void MainMenuController::soundSetting() {
    const int value = engine().store().getInt(keys::sound, 0);
    showToggleFace(sound_image, sound_on_off, sound_btn, sound_on_off_pressed, value);
    if (Text* text = sound_state_text.get()) text->setText(value == 0 ? "ON" : "OFF");
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->muteAllSounds(value != 0);
}

void MainMenuController::onFrame() { countDown(); }

// Each frame takes one of three paths: timer idle, timer running, or timer just expired. The first
// two return early, so the resets at the end run once per countdown, because they also clear
// sm_timerIsRunning.
void MainMenuController::countDown() {
    Text* text = timeText.get();
    if (!sm_timerIsRunning) {
        if (text) text->object().setActive(false);
        show(spinReadyTxtOn, true);
        return;
    }
    if (text) text->object().setActive(true);
    show(spinReadyTxtOn, false);
    if (sm_timeRemaining > 0) {
        // The frame that brings the time to zero or below still returns from this branch; the
        // expiry steps follow on the next frame.
        sm_timeRemaining -= static_cast<float>(engine().time().deltaTime());
        DisplayTime(sm_timeRemaining);
        return;
    }
    Log::info("Time has run out!");
    sm_timeRemaining = 0;
    sm_timerIsRunning = false;
    // The counter in the machine and the three stored clicks are reset together, so the live
    // object and the store both start again from zero.
    if (SlotMachineControl* machine = slotMachineRef.get()) machine->count = 0;
    SettingsStore& store = engine().store();
    store.setInt(keys::spinClick1, 0);
    store.setInt(keys::spinClick2, 0);
    store.setInt(keys::spinClick3, 0);
}

void MainMenuController::DisplayTime(float t) {
    // One second ahead, so a running countdown never reads zero.
    const double total = std::floor(double(t) + 1);
    // Whole seconds are split by division and remainder. For t = 3725.4 the total is 3726, giving
    // 1 hour, 62 mod 60 = 2 minutes and 6 seconds, shown as 01:02:06. Hours wrap at 24, so a full
    // day or more would lose its days.
    hours = static_cast<float>(std::fmod(std::floor(total / 3600), 24));
    minutes = static_cast<float>(std::fmod(std::floor(total / 60), 60));
    seconds = static_cast<float>(std::fmod(total, 60));
    if (Text* text = timeText.get()) text->setText(formatPattern("{0:00}:{1:00}:{2:00}", {hours, minutes, seconds}));
}

void MainMenuController::homeBtnLoad() {
    // The time scale is set here because the menu's own start does not set it.
    engine().time().setTimeScale(1);
    engine().scenes().loadSceneAsync(scenes::MainMenu);
}

// Scenes and buttons reach these members by the quoted names, so a renamed member should keep its
// text. The hours, minutes and seconds fields are left out, as DisplayTime computes them.
KS_REGISTER_COMPONENT(MainMenuController) {
    type.field("slotMachineRef", &MainMenuController::slotMachineRef)
        .field("sm_timeRemaining", &MainMenuController::sm_timeRemaining)
        .field("sm_timerIsRunning", &MainMenuController::sm_timerIsRunning)
        .field("timeText", &MainMenuController::timeText)
        .field("spinReadyTxtOn", &MainMenuController::spinReadyTxtOn)
        .field("panels", &MainMenuController::panels)
        .field("music_on_off", &MainMenuController::music_on_off)
        .field("sound_on_off", &MainMenuController::sound_on_off)
        .field("music_on_off_pressed", &MainMenuController::music_on_off_pressed)
        .field("sound_on_off_pressed", &MainMenuController::sound_on_off_pressed)
        .field("music_image", &MainMenuController::music_image)
        .field("sound_image", &MainMenuController::sound_image)
        .field("music_btn", &MainMenuController::music_btn)
        .field("sound_btn", &MainMenuController::sound_btn)
        .field("MainmenuSCore", &MainMenuController::MainmenuSCore)
        .field("sound_state_text", &MainMenuController::sound_state_text)
        .field("music_state_text", &MainMenuController::music_state_text)
        .op("btnEvents", &MainMenuController::btnEvents)
        .op("activatingPanels", &MainMenuController::activatingPanels)
        .op("homeBtnLoad", &MainMenuController::homeBtnLoad)
        .op("RestoreAll", &MainMenuController::RestoreAll);
}

}  // namespace ks
