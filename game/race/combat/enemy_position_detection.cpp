/*
 * Keeps the KickState's stored opponents in step with the bodies inside one side zone. The trigger
 * callbacks hand the collider's object to bodyEntered and bodyExited, which count it and climb to
 * the opponent that owns it. Left and right zones run the same code and use isLeft to pick their
 * own slot and flag, but both write isRightSide, so the latest entry decides it.
 */
#include "game/race/combat/enemy_position_detection.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/foundation/game_mode.h"
#include "game/race/combat/detect_player_kick.h"
#include "game/race/combat/kick_state.h"
#include "game/race/track_builder.h"

namespace ks {

KS_REGISTER_COMPONENT(EnemyPositionDetection) {
    type.field("kickBtn", &EnemyPositionDetection::kickBtn)
        .field("isLeft", &EnemyPositionDetection::isLeft)
        .field("count", &EnemyPositionDetection::count)
        .op("bodyEntered", &EnemyPositionDetection::bodyEntered)
        .op("bodyExited", &EnemyPositionDetection::bodyExited);
}

// The climb starts at the part itself, so a child collider and the opponent's own object give the
// same answer.
SceneObject* kickableOpponentOf(SceneObject& part) {
    for (SceneObject* at = &part; at; at = at->parent())
        if (at->getComponent<DetectPlayerKick>()) return at;
    return nullptr;
}

void EnemyPositionDetection::onCreate() {
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    // Each of the 32 layers is set explicitly, on or off, so a second zone repeating this changes
    // nothing.
    for (int layer = 0; layer < 32; ++layer)
        physics.setLayerCollision(kKickZoneLayer, layer, layer == TrackBuilder::kOpponentLayer);
}

void EnemyPositionDetection::onStart() {
    if (!kickBtn) kickBtn = engine().findWithTag("KickBtn");
    if (sceneMode(engine()).is(GameMode::Multiplayer))
        if (SceneObject* button = kickBtn.get()) button->setActive(false);
}

bool EnemyPositionDetection::active() const { return !sceneMode(const_cast<Engine&>(engine())).is(GameMode::Stunt); }

void EnemyPositionDetection::onTriggerEnter(Collider& other) { bodyEntered(other.object()); }

void EnemyPositionDetection::onTriggerExit(Collider& other) { bodyExited(other.object()); }

void EnemyPositionDetection::bodyEntered(SceneObject& body) {
    if (!active()) return;
    // Counted before the opponent test, because bodyExited uncounts a body whether or not it
    // belongs to an opponent.
    count += 1;
    SceneObject* opponent = kickableOpponentOf(body);
    if (!opponent) return;
    KickState& kicks = engine().service<KickState>();
    if (isLeft) {
        kicks.isRightSide = false;
        kicks.isInLeftZone = true;
        kicks.enemyBikeLeft = opponent;
    } else {
        kicks.isRightSide = true;
        kicks.isInRightZone = true;
        kicks.enemyBikeRight = opponent;
    }
}

void EnemyPositionDetection::bodyExited(SceneObject& body) {
    if (!active()) return;
    // An exit without a counted entry must not push the count below zero, or the next entry would
    // leave it at 0 with a body inside.
    if (count > 0) count -= 1;
    KickState& kicks = engine().service<KickState>();
    Ref<SceneObject>& stored = isLeft ? kicks.enemyBikeLeft : kicks.enemyBikeRight;
    // A second body still inside does not keep the one that left within reach.
    if (stored.get() == kickableOpponentOf(body)) stored.reset();
    // With two bodies inside, the first to leave takes the count to 1 and the side's flag stays
    // set; the last one clears it.
    if (count > 0) return;
    stored.reset();
    (isLeft ? kicks.isInLeftZone : kicks.isInRightZone) = false;
}

}  // namespace ks
