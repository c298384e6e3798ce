/*
 * Turns the first pass of a stunt vehicle into a taken checkpoint. The trigger handler passes this
 * object to the handler found under the vehicle's root, then plays the sound, recolours the meshes
 * and sets Rotate on the decorations, whose own onFrame does the turning from then on.
 */
#include "game/modes/stunt/check_point_stunt_mode.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/procedural_mesh.h"
#include "game/modes/stunt/stunt_mode_check_point_handler.h"
#include "game/modes/stunt/stunt_vehicle.h"

namespace ks {

KS_REGISTER_COMPONENT(CheckPointStuntMode) {
    type.field("CheckPointSound", &CheckPointStuntMode::CheckPointSound)
        .field("CheckPointCollected", &CheckPointStuntMode::CheckPointCollected);
}

KS_REGISTER_COMPONENT(StundModeCheckPointScript) { type.field("Rotate", &StundModeCheckPointScript::Rotate); }

void CheckPointStuntMode::onTriggerEnter(Collider& other) {
    if (wasTaken) return;
    const StuntVehicle vehicle = StuntVehicle::fromContact(other.object());
    if (!vehicle) return;
    SceneObject* root = vehicle.rootObject();
    StuntModeCheckPointHandler* handler = root->getComponentInChildren<StuntModeCheckPointHandler>(true);
    if (!handler) return;
    // Set only once a handler is found, so a contact from something else, or from a vehicle
    // without a handler, leaves the checkpoint free to be taken later.
    wasTaken = true;
    handler->takeCheckpoint(object());
    if (!CheckPointSound) CheckPointSound = object().getComponentInChildren<AudioSource>(true);
    if (AudioSource* sound = CheckPointSound.get()) sound->Play();
    for (StundModeCheckPointScript* decoration : object().getComponentsInChildren<StundModeCheckPointScript>(true))
        decoration->Rotate = true;
    for (ProceduralMesh* mesh : object().getComponentsInChildren<ProceduralMesh>(true)) {
        mesh->vertexColor = CheckPointCollected;
        mesh->rebuild();
    }
    // Only one collider is switched off here; wasTaken still turns away contacts from others.
    if (Collider* own = getComponent<Collider>()) own->setEnabled(false);
}

void StundModeCheckPointScript::onFrame() {
    if (!Rotate) return;
    Transform& own = transform();
    // Scaling by frame time keeps the speed even: 10 degrees a second is 0.2 degrees in a 0.02 s
    // frame, a full turn in 36 s. Multiplying on the right turns it about its own axis, even when
    // tilted.
    own.setRotation(own.rotation() * quatFromEuler(Vec3(0, kTurnSpeed * static_cast<float>(engine().time().deltaTime()), 0)));
}

}  // namespace ks
