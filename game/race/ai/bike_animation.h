#pragma once
// BikeAnimation: the rider of a racing vehicle (an opponent's or the player's). It throws the
// rider off when the rider is knocked off (a kick or a stick) or the vehicle crashes (a fall, a
// hard hit, an obstacle), and puts the rider back after a short delay: an AI-driven racer on the
// last checkpoint it passed (the first one when it has passed none), the player's vehicle upright
// where it lies.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;
class Animator;

class BikeAnimation : public Component {
public:
    Ref<SceneObject> rider;   // the rider model; the child named "Rider" when empty
    Ref<Animator> animator;   // the rider's animator when it has one (its triggers play the falls)
    float putBackDelay = 3;   // seconds the rider stays down
    int falls = 0;            // times the rider came off

    // --- falls
    // Knocks the rider off (a kick landed or a stick hit); nothing while already down.
    void KnockOff();
    // The crash: the vehicle is marked crashed and the rider falls; nothing while already down.
    void Crash();
    // Puts the rider back on the vehicle and the vehicle back on the track.
    void PutBack();

    // --- state
    // True from a fall until the rider is put back.
    bool isDown() const { return down; }

    void onCreate() override;
    void onFrame() override;

private:
    void fall(const char* animatorTrigger);
    void findRider();
    bool down = false;
    bool seatKnown = false;
    Vec3 seatPosition{0};
    Quat seatRotation{1, 0, 0, 0};
};

}  // namespace ks
