#pragma once
// NOSManager: the dispatcher on every player vehicle for what it collects or bumps into:
// nitro bottles, coins, crates and barrels, and the free-ride mission volumes (start markers,
// checkpoints, falls, rings, finish lines, the cargo zones). A pickup pays once however many
// colliders it has: it pays only while shown, and paying hides it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class Collider;
class SceneObject;
struct Collision;

class NOSManager : public Component {
public:
    // How long a bottle boosts the quad bike.
    static constexpr double kBottleBoost = 4;
    static constexpr int kCountedCoinPay = 20, kLooseCoinPay = 10, kBoxPay = 5, kBarrelFine = 10;

    Ref<Component> bikeCamera, bikeScript;
    Ref<SceneObject> nosEffect;
    Ref<SceneObject> coinsGreenPickupVFX;
    Vec3 posLastPoint{0};
    Quat quaternionObj{1, 0, 0, 0};
    bool nitroTrue = false;

    // Shows or hides the nitro effect (particles play).
    void onNosParticles(bool on);
    // Shows or hides the nitro effect (particles stop).
    void offNosParticles(bool on);
    // Ends a bottle's boost (4 s after the bottle).
    void offNitro();
    // The vehicle goes back to the last mission checkpoint.
    void setPlayerToLastPoint();
    // True once a mission checkpoint was passed on this vehicle.
    bool hasLastPoint() const { return passedCheckpoint; }

    void onCreate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

private:
    void dispatch(SceneObject& volume);
    void collectBottle(SceneObject& bottle);
    void collectCoin(SceneObject& coin);
    void pick(SceneObject& zone);
    void drop(SceneObject& zone);
    void pay(int coins);
    bool passedCheckpoint = false;
    std::string carriedCargo;  // the cargo kind on the trolley, "" when it is empty
    Ref<SceneObject> checkpointMarker;
};

// The object that stands for a pickup: the highest ancestor that carries the same tag, so a
// coin built of several tagged colliders is one coin.
SceneObject& pickupRoot(SceneObject& part);
// The cargo kind of a pick-up or drop zone: "Barrels", "Box", or "Wood" for anything else.
std::string cargoKind(const SceneObject& zone);

}  // namespace ks
