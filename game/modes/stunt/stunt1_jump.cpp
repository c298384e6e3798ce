/*
 * Starts the jump show once a vehicle has wholly left the ramp volume, and takes it down after a
 * set time. Entering only adds a part to the latch; the exit that empties it for that vehicle
 * tests the speed, hides the HUD and, for a bike, adds slow motion, the jump camera and the
 * flagged rider tricks. BacktoAngle, called later by name, undoes the HUD and camera changes, with
 * bikeJump telling it whether a bike made the jump.
 */
#include "game/modes/stunt/stunt1_jump.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/foundation/show.h"
#include "game/modes/stunt/stunt_slow_motion.h"
#include "game/modes/stunt/stunt_trick_rules.h"
#include "game/modes/stunt/stunt_vehicle.h"
#include "game/race/players_spawn_manager.h"
#include "game/vehicles/bike_camera.h"

namespace ks {

KS_REGISTER_COMPONENT(Stunt1Jump) {
    type.field("Stunt1", &Stunt1Jump::Stunt1)
        .field("Stunt2", &Stunt1Jump::Stunt2)
        .field("Stunt3", &Stunt1Jump::Stunt3)
        .field("Stunt4", &Stunt1Jump::Stunt4)
        .op("BacktoAngle", &Stunt1Jump::BacktoAngle);
}

void Stunt1Jump::onTriggerEnter(Collider& other) {
    if (const StuntVehicle vehicle = StuntVehicle::fromContact(other.object())) latch.enter(*vehicle.rootObject());
}

void Stunt1Jump::onTriggerExit(Collider& other) {
    const StuntVehicle vehicle = StuntVehicle::fromContact(other.object());
    // Earlier parts of the same vehicle stop here, so the speed is read once, as the last part
    // leaves.
    if (!vehicle || !latch.leave(*vehicle.rootObject())) return;
    const bool quad = vehicle.quadBike();
    if (!stunt_rules::jumpRampAccepts(quad, vehicle.speedKmh())) return;
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    if (spawn) show(spawn->Gameplay_UI_FullCanvas, false);
    bikeJump = !quad;
    if (!quad) {
        if (StuntSlowMotion* slowMotion = engine().findComponent<StuntSlowMotion>())
            slowMotion->begin(vehicle, false, stunt_rules::kJumpRampScaledSeconds);
        if (BikeCamera* camera = BikeCamera::instance.get()) camera->CameraSwitchAnimStart();
        if (Animator* rider = vehicle.rootObject()->getComponentInChildren<Animator>(true)) {
            const bool wanted[] = {Stunt1, Stunt2, Stunt3, Stunt4};
            const char* names[] = {"Stunt1", "Stunt2", "Stunt3", "Stunt4"};
            for (int k = 0; k < 4; ++k)
                if (wanted[k]) rider->setTrigger(names[k]);
        }
    }
    // A second jump within the wait replaces the pending call; otherwise the first one's would
    // bring the HUD back in the middle of the new jump.
    cancelCall("BacktoAngle");
    callLater("BacktoAngle", stunt_rules::kJumpRampScaledSeconds);
}

void Stunt1Jump::BacktoAngle() {
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get()) show(spawn->Gameplay_UI_FullCanvas, true);
    if (bikeJump)
        if (BikeCamera* camera = BikeCamera::instance.get()) camera->CameraSwitchAnimEnd();
    bikeJump = false;
}

}  // namespace ks
