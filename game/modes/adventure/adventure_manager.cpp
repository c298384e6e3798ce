/*
 * Runs one attempt at an adventure level: it sets up the level and vehicle, then watches each
 * frame for a crash, the finish and time in the air. Crashes spend stored lives and lead either to
 * a recovery or to the fail panel; the finish pays the reward and leads to the complete panel.
 * Delayed calls join these stages, and flags such as Can_Respawn and canShowCompletePanel keep
 * each stage from running twice. Lives, coins and progress live in the settings store, so they
 * outlast a scene reload, while flips and air time are kept here.
 */
#include "game/modes/adventure/adventure_manager.h"

#include <algorithm>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/adventure/adventure_autopilot.h"
#include "game/modes/adventure/adventure_rules.h"
#include "game/modes/adventure/motorcycle_controller.h"
#include "game/race/triggers/adventure_state.h"
#include "game/race/triggers/checkpoint.h"

namespace ks {

// The manager of the running course: onStart sets it and onDestroy clears it.
Ref<AdventureManager> AdventureManager::instance;

KS_REGISTER_COMPONENT(AdventureManager) {
    type.field("Bike", &AdventureManager::Bike)
        .field("PlayerSpawnPoint", &AdventureManager::PlayerSpawnPoint)
        .field("AdventureLevels", &AdventureManager::AdventureLevels)
        .field("levelTemplates", &AdventureManager::levelTemplates)
        .field("levelsParent", &AdventureManager::levelsParent)
        .field("LevelFailPanel", &AdventureManager::LevelFailPanel)
        .field("LevelCompletePanel", &AdventureManager::LevelCompletePanel)
        .field("PausePanel", &AdventureManager::PausePanel)
        .field("LevelText", &AdventureManager::LevelText)
        .field("FlipsText", &AdventureManager::FlipsText)
        .field("AirTimeText", &AdventureManager::AirTimeText)
        .field("RewardText", &AdventureManager::RewardText)
        .field("AirTime_text_gamePlay", &AdventureManager::AirTime_text_gamePlay)
        .field("three_two_one", &AdventureManager::three_two_one)
        .field("sound_on_off", &AdventureManager::sound_on_off)
        .field("Music_ON_Off", &AdventureManager::Music_ON_Off)
        .field("soundBtn", &AdventureManager::soundBtn)
        .field("musicbtn", &AdventureManager::musicbtn)
        .field("FlipImage", &AdventureManager::FlipImage)
        .field("DoubleCashButton", &AdventureManager::DoubleCashButton)
        .field("Cash_Animator", &AdventureManager::Cash_Animator)
        .field("FireWorks", &AdventureManager::FireWorks)
        .field("Helmets", &AdventureManager::Helmets)
        .field("Cross", &AdventureManager::Cross)
        .field("BikeSounds", &AdventureManager::BikeSounds)
        .field("bikes", &AdventureManager::bikes)
        .field("atv_QuadBikes", &AdventureManager::atv_QuadBikes)
        .op("AccDown", &AdventureManager::AccDown)
        .op("BrakeDown", &AdventureManager::BrakeDown)
        .op("RightDown", &AdventureManager::RightDown)
        .op("lefttDown", &AdventureManager::lefttDown)
        .op("pasuseActive", &AdventureManager::pasuseActive)
        .op("pasuseDeActive", &AdventureManager::pasuseDeActive)
        .op("musicButton", &AdventureManager::musicButton)
        .op("Sound_button", &AdventureManager::Sound_button)
        .op("RestartGame", &AdventureManager::RestartGame)
        .op("continueGame", &AdventureManager::continueGame)
        .op("HomeButton", &AdventureManager::HomeButton)
        .op("HomeButtonPause", &AdventureManager::HomeButtonPause)
        .op("LevelMap", &AdventureManager::LevelMap)
        .op("mode_selection", &AdventureManager::mode_selection)
        .op("doubleCashFuntionality", &AdventureManager::doubleCashFuntionality)
        .op("End_321_fun", &AdventureManager::End_321_fun)
        .op("LaodActiveScene", &AdventureManager::LaodActiveScene)
        .op("ShowLevelFail_AM", &AdventureManager::ShowLevelFail_AM)
        .op("ShowLevelComplete_AM", &AdventureManager::ShowLevelComplete_AM)
        .op("AfterDoubleAds", &AdventureManager::AfterDoubleAds);
}

namespace {

AudioManagerMy* audio() { return AudioManagerMy::audioInstance.get(); }

// Scene references may be left empty; the helper then does nothing, so callers need no test of
// their own.
void show(const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

void setText(const Ref<Text>& t, std::string value) {
    if (t) t->setText(std::move(value));
}

// Every button under `root` takes presses or not.
void setButtonsInteractable(SceneObject* root, bool on) {
    // The walk covers the whole subtree and does not look at whether an object is active, so
    // hidden buttons are switched too.
    if (!root) return;
    if (auto* button = root->getComponent<Button>()) button->setInteractable(on);
    for (size_t k = 0; k < root->childCount(); ++k) setButtonsInteractable(&root->child(k), on);
}

}  // namespace

// --- start-up

void AdventureManager::onStart() {
    Engine& e = engine();
    SettingsStore& store = e.store();
    e.service<AudioService>().setPaused(false);
    show(FireWorks, false);
    show(Cash_Animator, false);
    // Read from the store because a reload after a crash comes through here again and must keep
    // the lives already lost. The clamp holds a stored value outside 0 to 3 within the range the
    // rest of the code counts with.
    lives = std::clamp(store.getInt(keys::AM_Lives, 3), 0, 3);
    // The countdown picture belongs to a fresh run: a reload with 2 lives left starts without it.
    show(three_two_one, lives == 3);
    showLives();
    show(DoubleCashButton, true);
    e.time().setTimeScale(1);
    instance = this;
    SceneObject* mobileButtons = e.find("mobile buttons");
    // The drive buttons stay dead until End_321_fun enables them 5 s from now, whether or not the
    // countdown picture is shown.
    if (mobileButtons && mobileButtons->childCount() > 0) setButtonsInteractable(&mobileButtons->child(0), false);

    for (const auto& level : AdventureLevels) show(level, false);
    show(FlipImage, false);
    show(PausePanel, false);

    // Both indexes are taken as stored; showLevel and spawnVehicle bring them into range, so they
    // must be read before those two run.
    currentBike = store.getInt(keys::currentPlayer, 0);
    currentLevel = store.getInt(keys::SelectedLevel, 0);
    // The camera's first child stays off during the ride; stepFinish turns it on.
    if (Camera* camera = Camera::main(e); camera && camera->object().childCount() > 0)
        camera->object().child(0).setActive(false);
    SceneObject* level = showLevel();

    // The vehicle starts at the level's "Start" object, or at the world origin when the level or
    // that object is absent.
    const SceneObject* start = level ? level->findDescendant("Start") : nullptr;
    Bike = spawnVehicle(start ? start->transform().position() : Vec3(0));

    show(LevelFailPanel, false);
    show(LevelCompletePanel, false);
    // Copied only after showLevel, which may have reset currentLevel to 0.
    levelNumber = currentLevel;
    if (AudioManagerMy* a = audio()) a->switchCue(cues::AdventureModeMusic);
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->HideRectBanner();
    callLater(&AdventureManager::End_321_fun, 5);

    auto& context = e.service<RunnerContext>();
    context.report("adventureLevel", currentLevel);
}

// Shows the selected level (level 1 for an index the course does not have).
SceneObject* AdventureManager::showLevel() {
    // Levels already placed in the scene win over templates; the templates count only when that
    // list is empty.
    const int count = static_cast<int>(AdventureLevels.empty() ? levelTemplates.size() : AdventureLevels.size());
    if (count == 0) {
        Log::warning("AdventureManager: the course has no levels");
        return nullptr;
    }
    if (currentLevel < 0 || currentLevel >= count) {
        Log::warning("AdventureManager: there is no level " + std::to_string(currentLevel) + "; level 1 is played");
        // Corrects only this run's index; the stored selection keeps its value.
        currentLevel = 0;
    }
    const auto index = static_cast<size_t>(currentLevel);
    if (!AdventureLevels.empty()) {
        SceneObject* level = AdventureLevels[index].get();
        if (level) level->setActive(true);
        return level;
    }
    // A template level hangs under levelsParent, or under this object when no parent is set.
    SceneObject* level = engine().instantiate(levelTemplates[index], levelsParent ? levelsParent.get() : &object());
    if (!level) Log::warning("AdventureManager: level template '" + levelTemplates[index].name + "' could not be created");
    return level;
}

// The stored vehicle kind picks the list, the stored index the vehicle; anything out of range
// rides the first one.
SceneObject* AdventureManager::spawnVehicle(const Vec3& position) {
    const bool atv = engine().store().getString(keys::vehicleSelection) == vehicle_kind::Atv;
    // The quad kind with no quad templates falls back to the bikes instead of leaving the player
    // without a vehicle.
    const std::vector<TemplateRef>& list = atv && !atv_QuadBikes.empty() ? atv_QuadBikes : bikes;
    if (list.empty()) {
        Log::warning("AdventureManager: no vehicle template to ride");
        return nullptr;
    }
    if (currentBike < 0 || currentBike >= static_cast<int>(list.size())) {
        Log::warning("AdventureManager: there is no vehicle " + std::to_string(currentBike) + "; the first is ridden");
        currentBike = 0;
    }
    SceneObject* vehicle = engine().instantiate(list[static_cast<size_t>(currentBike)], position, Quat(1, 0, 0, 0));
    if (!vehicle) return nullptr;
    if (auto* bike = vehicle->getComponent<Motorcycle_Controller>()) {
        // A button held through a respawn sends no new press, so the new bike takes over the
        // remembered state; a throttle held down during the crash goes on working.
        bike->isAccBtn = accHeld;
        bike->isBrakeBtn = brakeHeld;
        bike->isLeftBtn = leftHeld;
        bike->isRightBtn = rightHeld;
        if (engine().service<RunnerContext>().autopilot) vehicle->addComponent<AdventureAutopilot>();
    }
    // A new vehicle means the last crash is over: clearing Can_Respawn lets stepCrash count the
    // next one, and clearing the other two closes recoverAfterCrash until then.
    Can_Respawn = false;
    recoveryAllowed = false;
    recovering = false;
    return vehicle;
}

void AdventureManager::showLives() {
    // A cross stands for a lost life. All are shown and then the first ones hidden, one per life
    // left: with 2 lives and three crosses, the first two go and the third stays.
    for (const auto& cross : Cross) show(cross, true);
    for (int k = 0; k < lives && k < static_cast<int>(Cross.size()); ++k) show(Cross[static_cast<size_t>(k)], false);
}

void AdventureManager::End_321_fun() {
    show(three_two_one, false);
    SceneObject* mobileButtons = engine().find("mobile buttons");
    if (mobileButtons && mobileButtons->childCount() > 0) setButtonsInteractable(&mobileButtons->child(0), true);
    // Taken after the 5 s wait, so the point is where the bike stands by then, not where it was
    // spawned.
    if (PlayerSpawnPoint && Bike) PlayerSpawnPoint->transform().setPosition(Bike->transform().position());
}

void AdventureManager::onDestroy() {
    // During a scene change another manager may already have registered itself; the test keeps
    // this one from clearing the newer entry.
    if (instance.get() == this) instance = nullptr;
}

// --- every frame

void AdventureManager::onFrame() {
    // The crash step runs before the finish step, which clears the shared finish flag. When both
    // come in the same frame, stepCrash still sees the flag and returns, so the finish wins and no
    // life is lost.
    stepCrash();
    stepFinish();
    stepAirTime(static_cast<float>(engine().time().deltaTime()));
}

// Each crash is handled once, on the frame after the bike processed it: with a life left it
// costs one (a completed level costs none) and the rider gets going again 2 s later; the crash
// that finds no life left fails the level. A crash after the finish changes nothing.
void AdventureManager::stepCrash() {
    Motorcycle_Controller* bike = Motorcycle_Controller::Instance.get();
    if (!bike || !bike->crashHandled || Can_Respawn) return;
    if (engine().service<AdventureState>().finish || canShowFailPanel || canShowCompletePanel) return;
    // Latches this crash. crashHandled can stay true for many frames, and without the latch each
    // of them would cost a life.
    Can_Respawn = true;
    // From 3 lives, the first three crashes leave 2, 1 and 0 and each allows a recovery; the
    // fourth finds 0 and fails the level.
    if (lives > 0) {
        if (!isLevelCompleted) {
            --lives;
            engine().store().setInt(keys::AM_Lives, lives);
            // Saved at once, since a recovery may reload the scene and onStart then reads the
            // count from the store.
            engine().store().save();
            showLives();
        }
        // From here until the delayed call, recoverAfterCrash may also be called directly and
        // chooses its own way back; it cancels that call.
        recoveryAllowed = true;
        callLater(&AdventureManager::respawnAfterCrash, 2);
        return;
    }
    // Set now although the panel follows 3 s later, so no recovery and no air time can slip into
    // the wait.
    canShowFailPanel = true;
    if (AudioManagerMy* a = audio()) {
        a->stopMusic(cues::AdventureModeMusic);
        a->playSound("ooh");
    }
    callLater(&AdventureManager::ShowLevelFail_AM, 3);
}

void AdventureManager::stepFinish() {
    auto& state = engine().service<AdventureState>();
    if (canShowCompletePanel || !state.finish) return;
    // The member remembers the finish for this run, which lets the flag in the shared service be
    // cleared straight away.
    canShowCompletePanel = true;
    state.finish = false;
    isLevelCompleted = true;
    // A crash shortly before the line may still have its respawn pending; it would swap the bike
    // during the celebration.
    cancelCall(&AdventureManager::respawnAfterCrash);
    if (AudioManagerMy* a = audio()) {
        a->stopMusic(cues::AdventureModeMusic);
        a->playSound("peopleCheer2");
    }
    // Only the bike's own flag is set; brakeHeld keeps what the player's button last said.
    if (Motorcycle_Controller* bike = Motorcycle_Controller::Instance.get()) bike->isBrakeBtn = true;
    if (Camera* camera = Camera::main(engine()); camera && camera->object().childCount() > 0)
        camera->object().child(0).setActive(true);
    show(FireWorks, true);
    setText(FlipsText, std::to_string(Flipscount));
    setText(AirTimeText, formatNumber(AirTime, "00") + " s");
    // Levels are counted from 0 inside and from 1 on screen, so level 0 shows as 1.
    setText(LevelText, std::to_string(currentLevel + 1));
    rewardCoins = adventureReward(AirTime, Flipscount);
    setText(RewardText, std::to_string(rewardCoins));
    SettingsStore& store = engine().store();
    // Paid here and not with the panel, so leaving during the 3 s wait does not lose the coins.
    // rewardCoins keeps the amount for AfterDoubleAds.
    store.setInt(keys::GameRewardS, store.getInt(keys::GameRewardS) + rewardCoins);
    store.save();
    callLater(&AdventureManager::ShowLevelComplete_AM, 3);
}

void AdventureManager::stepAirTime(float dt) {
    Motorcycle_Controller* bike = Motorcycle_Controller::Instance.get();
    if (!bike) return;
    if (!bike->onGround) {
        // Time after a failed or finished run, or once the rider is hit, does not count, even if
        // the bike is still off the ground.
        if (canShowFailPanel || canShowCompletePanel || bike->riderHit) return;
        // Air time grows at twice the frame time: 1.5 s off the ground adds 3. AirTime sums the
        // whole run and feeds the reward, while AirTime_GamePlay holds the current jump and goes
        // back to 0 on the ground.
        AirTime += 2 * dt;
        AirTime_GamePlay += 2 * dt;
        if (AirTime_text_gamePlay) {
            AirTime_text_gamePlay->object().setActive(true);
            AirTime_text_gamePlay->setText("+" + formatNumber(AirTime_GamePlay, "0"));
        }
    } else {
        AirTime_GamePlay = 0;
        if (AirTime_text_gamePlay) AirTime_text_gamePlay->object().setActive(false);
    }
}

void AdventureManager::flipCounted() {
    ++Flipscount;
    show(FlipImage, true);
    // Restarts the one-second display: flips at 0 s and 0.6 s keep the picture up until 1.6 s,
    // where the first call would have hidden it at 1 s.
    cancelCall(&AdventureManager::flipImageoff);
    callLater(&AdventureManager::flipImageoff, 1);
}

void AdventureManager::flipImageoff() { show(FlipImage, false); }

// --- recovery after a crash

bool AdventureManager::recoverAfterCrash(AdventureRecovery how) {
    // Needs a crash that left a life to ride on, and runs once for it: spawnVehicle clears both
    // flags again. A false result tells the caller that nothing was started.
    if (!recoveryAllowed || recovering || canShowFailPanel || canShowCompletePanel) return false;
    recovering = true;
    // When the caller is faster than the 2 s delay, the pending call must go, or it could act on a
    // later crash.
    cancelCall(&AdventureManager::respawnAfterCrash);
    const Checkpoint* point = Checkpoint::lastPoint(engine());
    // With no checkpoint reached there is no place to put the bike, so a checkpoint recovery turns
    // into a reload as well.
    if (how == AdventureRecovery::Reload || !point) {
        LaodActiveScene();
        return true;
    }
    // Kept aside because the next assignment overwrites Bike; the wreck is destroyed only after
    // its successor has been created.
    SceneObject* crashed = Bike.get();
    const Vec3 at = point->transform().position();
    Bike = spawnVehicle(at);
    if (crashed) engine().destroy(*crashed);
    return true;
}

// The default way back when nothing has recovered the rider within 2 s.
void AdventureManager::respawnAfterCrash() { recoverAfterCrash(AdventureRecovery::Checkpoint); }

void AdventureManager::LaodActiveScene() { engine().scenes().reloadCurrentScene(); }

// --- outcome panels

void AdventureManager::ShowLevelFail_AM() {
    if (LevelCompletePanel && LevelCompletePanel->activeSelf()) return;
    if (AudioManagerMy* a = audio()) a->playSound("ooh");
    show(LevelFailPanel, true);
    // Refills the store for the next attempt. The lives member is left alone, so the report below
    // still gives the count this run ended with.
    engine().store().setInt(keys::AM_Lives, 3);
    engine().store().save();
    reportOutcome("fail");
}

void AdventureManager::ShowLevelComplete_AM() {
    if (AudioManagerMy* a = audio()) a->playSound("peopleCheer2");
    // A finished level also gives back all lives in the store, while the report carries those left
    // in this run.
    engine().store().setInt(keys::AM_Lives, 3);
    engine().store().save();
    show(LevelCompletePanel, true);
    reportOutcome("complete");
}

void AdventureManager::reportOutcome(const char* outcome) {
    auto& context = engine().service<RunnerContext>();
    context.report("outcome", outcome);
    context.report("flips", Flipscount);
    context.report("airTime", AirTime);
    context.report("reward", rewardCoins);
    context.report("lives", lives);
    // An unattended run ends with its first outcome, unless a script still has steps to do; with a
    // window open the panel just stays.
    if (context.autopilot && engine().headless() && !context.scriptContinues) engine().requestQuit();
}

// --- doubling

void AdventureManager::doubleCashFuntionality() {
    // There is a reward to double only after the finish has set it.
    if (doubleRequested || !isLevelCompleted) return;
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (!ads || !ads->IsRewardedVideoAvailable()) {
        // Asking anyway loads one for the next press; this press pays nothing.
        if (ads) ads->ShowRewardedVideo(*this, [] {});
        return;
    }
    // One request per result: a second press while the video plays starts nothing.
    doubleRequested = true;
    if (DoubleCashButton)
        if (auto* button = DoubleCashButton->getComponent<Button>()) button->setInteractable(false);
    // The payment waits for the callback; until it comes, the coins and the text stay as they are.
    ads->ShowRewardedVideo(*this, [this] { AfterDoubleAds(); });
}

void AdventureManager::AfterDoubleAds() {
    // Reachable from the video callback and as a bound operation, so the flag makes the second
    // payment happen once.
    if (doubled) return;
    doubled = true;
    show(Cash_Animator, true);
    engine().service<AudioService>().setPaused(false);
    if (AudioManagerMy* a = audio()) a->playSound("BuySound");
    show(DoubleCashButton, false);
    SettingsStore& store = engine().store();
    // The finish has already paid the reward, so the same amount is added again before rewardCoins
    // is doubled. For 150 coins the store gains 150 twice and the text then shows 300; doubling
    // first would add 300 here.
    store.setInt(keys::GameRewardS, store.getInt(keys::GameRewardS) + rewardCoins);
    store.save();
    rewardCoins *= 2;
    setText(RewardText, std::to_string(rewardCoins));
    engine().service<RunnerContext>().report("reward", rewardCoins);
}

// --- drive buttons: always the bike ridden now, and remembered for the next one

void AdventureManager::AccDown(bool use) {
    // Remembered even when there is no bike to take it, so that spawnVehicle can hand it to the
    // next one.
    accHeld = use;
    if (auto* bike = Motorcycle_Controller::Instance.get()) bike->isAccBtn = use;
}
void AdventureManager::BrakeDown(bool use) {
    brakeHeld = use;
    if (auto* bike = Motorcycle_Controller::Instance.get()) bike->isBrakeBtn = use;
}
void AdventureManager::RightDown(bool use) {
    leftHeld = use;
    if (auto* bike = Motorcycle_Controller::Instance.get()) {
        bike->leftORright = use;
        bike->isLeftBtn = use;
    }
}
void AdventureManager::lefttDown(bool use) {
    rightHeld = use;
    if (auto* bike = Motorcycle_Controller::Instance.get()) {
        bike->leftORright = use;
        bike->isRightBtn = use;
    }
}

// --- panel buttons

void AdventureManager::leaveTo(const char* scene) {
    // The scene loads asynchronously, so the panel's buttons can still be pressed meanwhile; the
    // first choice stands.
    if (leaving) return;
    leaving = true;
    // Leaving from the pause panel would otherwise carry the time scale of 0 along.
    engine().time().setTimeScale(1);
    engine().scenes().loadSceneAsync(scene);
}

// The engine sound: the scene's, else the one on the bike ridden now (a respawn brings its own).
AudioSource* AdventureManager::engineSound() const {
    if (BikeSounds) return BikeSounds.get();
    const Motorcycle_Controller* bike = Motorcycle_Controller::Instance.get();
    return bike ? bike->audioSource.get() : nullptr;
}

void AdventureManager::pasuseActive() {
    if (AudioSource* sound = engineSound()) sound->Stop();
    engine().time().setTimeScale(0);
    show(PausePanel, true);
}

void AdventureManager::pasuseDeActive() {
    engine().time().setTimeScale(1);
    show(PausePanel, false);
    // Brings back the engine sound that pausing stopped, but not for a player who has switched
    // sound off.
    if (AudioSource* sound = engineSound(); sound && soundOn && !sound->isPlaying()) sound->Play();
}

void AdventureManager::musicButton() {
    musicOn = !musicOn;
    // The sprites are ordered on, off; a list of any other length leaves the button's picture
    // unchanged.
    if (musicbtn && Music_ON_Off.size() == 2) musicbtn->setSprite(Music_ON_Off[musicOn ? 0 : 1]);
    if (AudioManagerMy* a = audio()) {
        if (musicOn) a->playMusic(cues::AdventureModeMusic);
        else a->stopMusic(cues::AdventureModeMusic);
    }
}

void AdventureManager::Sound_button() {
    soundOn = !soundOn;
    if (soundBtn && sound_on_off.size() == 2) soundBtn->setSprite(sound_on_off[soundOn ? 0 : 1]);
    if (AudioSource* sound = engineSound()) {
        // Muting leaves the source playing silently. Play is needed only when the source had
        // stopped, since clearing mute alone would not start it.
        sound->mute = !soundOn;
        if (soundOn && !sound->isPlaying()) sound->Play();
    }
}

void AdventureManager::RestartGame() {
    if (AudioManagerMy* a = audio()) {
        a->stopMusic(cues::AdventureModeMusic);
        // The cheer starts at the finish and may still be sounding when the player restarts.
        a->stopSound("peopleCheer2");
    }
    leaveTo(scenes::AventureMode_H);
}

void AdventureManager::continueGame() {
    if (AudioManagerMy* a = audio()) a->playSound("click");
    SettingsStore& store = engine().store();
    const int unlocked = store.getInt(keys::AdventureLevel, 0);
    if (unlocked >= store.getInt(keys::SelectedLevel)) store.setInt(keys::AdventureLevel, unlocked + 1);
    store.save();
    // Changes to the menu music before leaving, as the level selection is not part of the ride.
    if (AudioManagerMy* a = audio()) a->switchCue(cues::musicBG);
    leaveTo(scenes::LevelSelectionAdventure);
}

// Home opens the next level only for a level that was finished: leaving a failed run does not.
void AdventureManager::HomeButton() {
    engine().time().setTimeScale(1);
    engine().service<AudioService>().setPaused(false);
    SettingsStore& store = engine().store();
    if (AudioManagerMy* a = audio()) a->playSound("click");
    const int unlocked = store.getInt(keys::AdventureLevel, 0);
    if (isLevelCompleted && store.getInt(keys::SelectedLevel) + 1 >= unlocked) {
        store.setInt(keys::AdventureLevel, unlocked + 1);
        store.save();
    }
    if (AudioManagerMy* a = audio()) {
        // Ends the ride's sound before the menu: the course music gives way to the menu cue and a
        // cheer left from the finish is cut off.
        a->switchCue(cues::musicBG);
        a->stopSound("peopleCheer2");
    }
    leaveTo(scenes::MainMenu);
}

void AdventureManager::HomeButtonPause() {
    if (AudioManagerMy* a = audio()) a->playSound("click");
    // Quitting from the pause writes no progress, and leaveTo sets the clock running again.
    leaveTo(scenes::MainMenu);
}

// Leaves the stored progress and the music cue as they are, unlike continueGame, which goes to the
// same scene.
void AdventureManager::LevelMap() { leaveTo(scenes::LevelSelectionAdventure); }

void AdventureManager::mode_selection() { leaveTo(scenes::GameModeSelection); }

}  // namespace ks
