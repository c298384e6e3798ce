/*
 * Turns a vehicle's contact with a fall volume into a respawn, a revive offer or a failed level.
 * The contact handler asks the level's shared StuntLevelRun and acts on the answer; a respawn or a
 * failure is completed by delayed calls made by name, while an offer waits for the player.
 * ShowRewardedVideo leads to reward when the video completes, and Later leads to LevelFail.
 * Because the state sits in the track manager's run and not in the volume, these answers work from
 * a volume other than the one that was hit.
 */
#include "game/modes/stunt/stunt_mode_level_fail_trigger.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/physics/collider.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_controller.h"
#include "game/modes/stunt/stunt_mode_track_manager.h"
#include "game/modes/stunt/stunt_vehicle.h"
#include "game/race/ai/bike_animation.h"
#include "game/race/lap_manager.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_hud.h"
#include "game/vehicles/bike_camera.h"

namespace ks {

Ref<StuntModeLevelFailTrigger> StuntModeLevelFailTrigger::instance;

KS_REGISTER_COMPONENT(StuntModeLevelFailTrigger) {
    // The delayed calls below name these operations by string, so renaming one means changing both
    // places.
    type.field("directFail", &StuntModeLevelFailTrigger::directFail)
        .op("LevelFail", &StuntModeLevelFailTrigger::LevelFail)
        .op("ShowRewardedVideo", &StuntModeLevelFailTrigger::ShowRewardedVideo)
        .op("reward", &StuntModeLevelFailTrigger::reward)
        .op("Later", &StuntModeLevelFailTrigger::Later)
        .op("showLives", &StuntModeLevelFailTrigger::showLives)
        .op("backOnTrack", &StuntModeLevelFailTrigger::backOnTrack);
}

void stuntRespawnPlayer(Engine& engine) {
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    if (!spawn) return;
    const std::string kind = engine.store().getString(keys::vehicleSelection);
    // Any other stored kind, an empty one included, moves nothing.
    if (kind == vehicle_kind::Bike) {
        if (BikeCamera* camera = BikeCamera::instance.get()) camera->reset();
    } else if (kind == vehicle_kind::Atv) {
        spawn->StuntModeRespawn();
    }
}

namespace {

UIController* stuntHud(Engine& engine) { return raceHudController(engine); }

void crashRider(SceneObject* vehicleRoot) {
    if (!vehicleRoot) return;
    if (BikeAnimation* rider = vehicleRoot->getComponentInChildren<BikeAnimation>(true)) rider->Crash();
}

}  // namespace

void StuntModeLevelFailTrigger::onCreate() {
    // Later volumes leave the first in place; it alone schedules the opening lives text in
    // onStart.
    if (!instance) instance = this;
}

void StuntModeLevelFailTrigger::onStart() {
    // After the race set-up, which may have raised the lives to 3.
    if (instance.get() == this) callLater("showLives", 0.1);
}

void StuntModeLevelFailTrigger::onDestroy() {
    // Destroying another volume must not clear a reference that is not its own.
    if (instance.get() == this) instance.reset();
}

void StuntModeLevelFailTrigger::onTriggerEnter(Collider& other) {
    const StuntVehicle vehicle = StuntVehicle::fromContact(other.object());
    if (!vehicle) return;
    SettingsStore& store = engine().store();
    // These checks come before the run is asked, so a contact that cannot be handled costs no
    // life.
    if (!store.hasKey(keys::vehicleSelection)) return;
    StuntModeTrackManager* manager = StuntModeTrackManager::of(engine());
    if (!manager) return;
    const AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    // Availability is read at the moment of the fall; with no ads manager the level fails instead
    // of offering a video.
    const bool video = ads && ads->IsRewardedVideoAvailable();
    StuntLevelRun& run = manager->levelRun();
    // fall changes the run as well as answering, so it is called exactly once per contact.
    switch (run.fall(directFail, video)) {
        case StuntFall::Ignored: return;
        case StuntFall::Respawn:
            stuntRespawnPlayer(engine());
            if (UIController* hud = stuntHud(engine())) show(hud->LifeDeductionText, true);
            callLater("showLives", kLifeLostSeconds);
            // Until this call the run still counts the vehicle as falling: another collider
            // arriving 0.2 s after the respawn is ignored, while a contact after 0.5 s costs a new
            // life.
            callLater("backOnTrack", kBackOnTrackDelay);
            engine().service<RunnerContext>().report("livesLeft", run.lives());
            return;
        case StuntFall::OfferRevive:
            // Nothing is scheduled here. The fall stays open, and further contacts are ignored,
            // until reward or Later answers the offer.
            if (UIController* hud = stuntHud(engine())) show(hud->RevivePanel, true);
            return;
        case StuntFall::Fail:
            // The crash plays during the 2 s before LevelFail; a quad bike gets the wait alone.
            if (!vehicle.quadBike()) crashRider(vehicle.rootObject());
            callLater("LevelFail", kFailDelay);
            return;
    }
}

void StuntModeLevelFailTrigger::LevelFail() {
    auto& context = engine().service<RunnerContext>();
    context.report("outcome", "lost");
    if (LapManager* lap = engine().findComponent<LapManager>()) lap->levelFailStuntMode();
    if (context.autopilot && engine().headless() && !context.scriptContinues) engine().requestQuit();
}

void StuntModeLevelFailTrigger::ShowRewardedVideo() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (!ads) return;
    // Pressing the button does not revive by itself; that happens in the completion callback, and
    // until then the offer stays open.
    ads->ShowRewardedVideo(*this, [this] { reward(); });
}

void StuntModeLevelFailTrigger::reward() {
    StuntModeTrackManager* manager = StuntModeTrackManager::of(engine());
    // revive answers false once the offer is closed, so a repeated completion neither moves the
    // vehicle nor touches the HUD.
    if (!manager || !manager->levelRun().revive()) return;
    UIController* hud = stuntHud(engine());
    if (hud) show(hud->RevivePanel, false);
    // A revived quad bike left where it fell would fall again: both kinds go back to the checkpoint.
    stuntRespawnPlayer(engine());
    // The offer is made only when no life is left and reviving adds none, so the number is fixed.
    if (hud) setHudText(hud->RemaningLivesText.get(), "LIVES 0");
}

void StuntModeLevelFailTrigger::Later() {
    StuntModeTrackManager* manager = StuntModeTrackManager::of(engine());
    // A second press finds the offer closed and stops here, so the level is not failed twice. With
    // no manager there is no offer to check, and the panel is still closed and the level failed.
    if (manager && !manager->levelRun().declineRevive()) return;
    if (UIController* hud = stuntHud(engine())) show(hud->RevivePanel, false);
    // Called directly, without the 2 s delay of a failing fall.
    LevelFail();
}

void StuntModeLevelFailTrigger::showLives() {
    UIController* hud = stuntHud(engine());
    StuntModeTrackManager* manager = StuntModeTrackManager::of(engine());
    if (!hud || !manager) return;
    // One call ends the flash and refreshes the count, so it serves both the level start and the
    // end of a life-lost message.
    show(hud->LifeDeductionText, false);
    setHudText(hud->RemaningLivesText.get(), "LIVES " + std::to_string(manager->levelRun().lives()));
}

void StuntModeLevelFailTrigger::backOnTrack() {
    // The run ignores this while a revive offer is open, so a late call cannot end that fall.
    if (StuntModeTrackManager* manager = StuntModeTrackManager::of(engine())) manager->levelRun().backOnTrack();
}

}  // namespace ks
