#pragma once
// missionTransportUI: the cargo run's HUD and clock. Five deliveries before the time is up
// complete the run; every delivery pays 10 coins. A pick-up or drop zone touched with no run
// going, or after the time is up, counts for nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/modes/freeride/mission_rules.h"

namespace ks {

class UiImage;
class SceneObject;
class Text;

class missionTransportUI : public Component {
public:
    static constexpr int kDeliveryPay = 10;
    static constexpr double kRewardAnimLength = 3;

    Ref<Text> timerTxt, collectedThingsTxt;
    Ref<UiImage> fillBar;
    float maxTime = 180;
    float tempTimer = 0;
    Ref<SceneObject> txtAnim;
    bool startTimer = false;
    Ref<SceneObject> timeUpPanel;
    Ref<Text> heading, instruction;
    Ref<SceneObject> startObjective;  // the "Start Mission" box of the cargo run

    // --- the start zone
    // The vehicle drove into the start zone: it stops and the start box shows.
    void startZoneEntered(SceneObject& vehicle);
    // The vehicle left the start zone: without a confirmed run the box goes, the vehicle may
    // drive again and the phone may ring again.
    void startZoneLeft();
    // The start box's "not now": as leaving the zone (the stopped vehicle could not leave).
    void notNowCargo() { startZoneLeft(); }
    // The start box's OK: the trolley quad bike replaces the vehicle and the run starts.
    void okMissionBtnATVON();
    // The end panel's OK: the trolley goes, the player's own vehicle comes back.
    void okMissionBtnATVTrolleyOff();
    // True while the start box waits for the OK (the phone does not ring meanwhile).
    bool awaitingStart() const { return static_cast<bool>(waitingVehicle); }

    // Starts a run: the bar empties and the clock starts from `maxTime`.
    void beginRun();
    // Ends the run without a panel (the rider left it).
    void cancelRun();
    // True while deliveries count.
    bool takesZones() const { return clock.takesZones(); }
    // True while a run is going.
    bool running() const { return clock.running(); }
    // A delivery: 10 coins, a fifth of the bar; the fifth completes the run. False (and nothing
    // paid) when no run takes zones.
    bool onTextAnim();
    // The run's end panel: completed.
    void missionTransportGoodsComplete();
    // The run's end panel: time up.
    void timeUpPanelFunc();
    // The bar's fill, 0..1.
    float fill() const;

    void onEnable() override;
    void onStart() override;
    void onFrame() override;

private:
    void hideRewardAnim();
    void endPanel(const std::string& title, const std::string& line);
    CargoRunClock clock;
    Ref<SceneObject> waitingVehicle;
    bool callsAllowedBefore = true;
    float filled = 0;
};

}  // namespace ks
