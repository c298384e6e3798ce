#pragma once
// DetectPlayerKick: marks a racer as an opponent the player's kicks can reach, and is that
// opponent's own leg: with the player riding right beside it, now and then (OpponentKickRules)
// it kicks to that side, and a kick that lands knocks the player off as a fall would.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/race/combat/opponent_kick_rules.h"

namespace ks {

class BikeAnimation;
class SceneObject;

class DetectPlayerKick : public Component {
public:
    int enemyIndex = 0;                 // the number in the name of the opponent's first child
    Ref<SceneObject> enemy;             // the opponent group (the parent when empty)
    Ref<BikeAnimation> bike_animation;  // this opponent's rider (its own when empty)
    bool kicksBack = true;              // off for an opponent that only waits to be kicked (the lesson's)
    OpponentKickRules rules;
    int kicksGiven = 0;                 // kicks this opponent aimed at the player

    // Knocks this opponent's rider off (a kick that reached it); nothing while it is down.
    void KnockOff();
    // Starts a kick to the side (true: right): the rider's leg swings out, and the hit follows.
    void KickPlayer(bool right);
    // The kick's hit moment: the player is knocked off when still beside on the kicked side.
    void KickHit();

    void onCreate() override;
    void onFrame() override;

private:
    bool mayKick() const;
    int playerSide() const;
    double lastKick = -1e9;
    double nextTry = 0;
    bool kickRight = false;
};

}  // namespace ks
