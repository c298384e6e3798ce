#pragma once
// EnemyPositionDetection: one of the two side zones that ride with the player's vehicle. An
// opponent that rides into it is stored for that side in the KickState, so that a kick to that
// side can reach it; when it leaves, the side is cleared again, on the left as on the right.
// The zone is a trigger volume on a layer of its own that meets only the opponents' layer: the
// road, the track's volumes and the player's own parts are never counted.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class Collider;
class SceneObject;

class EnemyPositionDetection : public Component {
public:
    // The layer of the side zones; it touches nothing but the opponents' layer.
    static constexpr int kKickZoneLayer = 12;

    Ref<SceneObject> kickBtn;  // the HUD kick button (tagged "KickBtn"); hidden in the race against one opponent
    bool isLeft = false;       // which side this zone covers
    int count = 0;             // bodies inside

    // --- the zone's volume (the physics calls them; tests may too)
    // A body came in: counted, and an opponent stored for this side.
    void bodyEntered(SceneObject& body);
    // A body left: uncounted; the side clears when its stored opponent leaves or the zone empties.
    void bodyExited(SceneObject& body);

    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    bool active() const;
};

// The opponent a collider belongs to (the object carrying its DetectPlayerKick), or nullptr.
SceneObject* kickableOpponentOf(SceneObject& part);

}  // namespace ks
