#pragma once
// FreeModeManager: the free-ride map's manager. It shows the map and the free-ride HUD, keeps
// the coin counter of the vehicle kind, runs the two hill challenges with their fly-over
// cameras and 90-second windows, wakes the roaming riders of the vehicle kind, and answers the
// bike's free-ride respawn and the set-up's start points.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/race/setup/free_ride_spawn_points.h"
#include "game/vehicles/bike_respawn.h"

namespace ks {

class AudioSource;
class SceneObject;
class Text;

class FreeModeManager : public Component, public FreeRideStartPoints, public FreeModeRespawnSource {
public:
    // How long a hill challenge stays open.
    static constexpr double kChallengeWindow = 90;
    // The pay of a won hill challenge, and the wait before it is credited.
    static constexpr int kChallengeReward = 500;
    static constexpr double kChallengePayDelay = 3.5;

    // --- scene fields
    Ref<SceneObject> FreeModeEnvironment, TransportAreaENV;
    std::vector<Ref<SceneObject>> PlayerSpawnPoints;
    Ref<SceneObject> playerNewSpawnPoint;
    Ref<SceneObject> UphillChallengeSpawnPoint, DownHillhillChallengeSpawnPoint;
    Ref<SceneObject> FreeModeChallengeObjectivePanel, FreeModeObjective;
    Ref<SceneObject> CameraAnimUphill, CameraAnimDownHill;
    float UphillAnimTime = 10, DownAnimTime = 9.5f;
    Ref<SceneObject> textBox, textBoxATV;
    Ref<Text> CurrentCoins, CurrentCoinsATV, WinOrLossText;
    Ref<SceneObject> congratulations;
    std::vector<Ref<SceneObject>> completeColliders;
    Ref<AudioSource> GoodJob;
    bool isDownhillStart = false, isUphillhillStart = false;
    std::vector<Ref<AudioSource>> audio_source;
    Ref<SceneObject> StuntModeJumpButton, ClassicModeJumpButton, Kick_button;
    Ref<SceneObject> AI_freeMode, AI_FreeModeQuadBike;
    std::vector<Ref<SceneObject>> spiral;

    static Ref<FreeModeManager> instance;

    // --- coins
    // Adds `n` to "GameRewardS" (read with default 100) and shows the balance.
    void addCoins(int n);
    // Takes `n` from "GameRewardS" and shows the balance.
    void minusCoins(int n);
    // Shows the balance on the counter of the vehicle kind.
    void showBalance();

    // --- the vehicle's sounds
    void soundOff();
    void soundOn();

    // --- hill challenges
    // Entering an offer trigger: the offer panel shows and the vehicle falls silent. The quad
    // bike can never finish a challenge (the finish takes the motorcycle), so it is not offered.
    void offerChallenge(SceneObject& vehicle);
    // The offer panel's close button: the panel goes and the vehicle's sound comes back.
    void CloseChallengeOffer();
    void UpHillRide();
    void DownHillRide();
    // A finish trigger reached by the motorcycle.
    void HillStuntComplete();
    // Ends the challenges (window over or finished): finish triggers hidden, marks cleared.
    void endChallenges();

    // --- buttons and delayed start-up steps
    void JumpButtonInFreeMode();
    void ObjectiveOK();
    void EnableObjects();
    void GettingSpawnData();
    void Active_AI_FreeMode();

    // --- FreeRideStartPoints / FreeModeRespawnSource
    std::vector<Ref<SceneObject>>& startPoints() override { return PlayerSpawnPoints; }
    bool uphillChallengeRunning() const override { return isUphillhillStart; }
    bool downhillChallengeRunning() const override { return isDownhillStart; }
    SceneObject* uphillSpawnPoint() const override { return UphillChallengeSpawnPoint.get(); }
    SceneObject* downhillSpawnPoint() const override { return DownHillhillChallengeSpawnPoint.get(); }
    const std::vector<Ref<SceneObject>>& playerSpawnPoints() const override { return PlayerSpawnPoints; }

    void onCreate() override;
    void onEnable() override;
    void onStart() override;

private:
    SceneObject* playerVehicle() const;
    void startChallenge(bool uphill);
    Routine flyOver(Ref<SceneObject> camera, float seconds);
    void expireUphill();
    void expireDownhill();
    void payChallenge();
    bool freeRide = false;
};

}  // namespace ks
