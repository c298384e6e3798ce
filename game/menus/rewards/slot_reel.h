#pragma once
// SlotReel: one reel of the reward slot machine, on the strip object it moves. A spin scrolls
// the strip of nine prize pictures fast, then slows down over a drawn number of steps; when it
// rests, the reel reports its number to its stop listeners (the machine). A used reel can be
// re-armed by a rewarded video followed by a 120 s cooldown, which is kept in the store across
// visits. The three reels Rows, Rows1 and Rows2 differ only in their ReelLayout.
#include <string>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_event.h"

namespace ks {

class Button;
class Text;
class ComingPanel;
class SlotMachineControl;

// What makes reel 1, 2 or 3 itself.
struct ReelLayout {
    const char* slotName;    // the slotName that fires the stop listeners
    int reelNumber;          // passed to them
    int fastSteps;           // steps of the fast phase
    const char* spinKey;     // 1 = spun, waiting to be re-armed
    const char* runningKey;  // "true" while the cooldown runs
    const char* startKey;    // when the cooldown started (date-time text)
    const char* logLine;     // logged at each stop ("" for none)
};

class SlotReel : public Component {
public:
    static constexpr double kCooldownSeconds = 120;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    // The reel's fixed identity.
    virtual const ReelLayout& layout() const = 0;

    // Starts a spin (the reel's spin button goes through the machine).
    void startRotating();
    // The video button: asks for a rewarded video that starts the cooldown.
    void videoRewardedSpin1();
    // The video was watched: the 120 s cooldown starts now and is stored.
    void funcSpin1();
    // Shows seconds t as "mm:ss", one second ahead.
    void DisplayTime(double t);
    // Recomputes the cooldown from its stored start (also done every time the reel is shown).
    void checkDifferenceSpin1();

    // The strip's position in quarter units (10 = one picture).
    int positionQuarters() const { return quarters; }
    // Puts the strip at a position (quarter units) and writes it to the transform.
    void setPositionQuarters(int value);

    // Called with the reel number when the strip comes to rest; returns an id that removes it.
    ListenerId addStopListener(std::function<void(int)> listener) { return stopped.addListener(std::move(listener)); }
    void removeStopListener(ListenerId id) { stopped.removeListener(id); }

    Ref<SlotMachineControl> machineControlRef;
    int randomValue = 0;
    float timeIntervalSpeed = 0;
    bool rowStopped = true;
    std::string stoppedSlot;
    float xpos = 0;
    std::string slotName;
    Ref<Button> buttonSpin;
    Ref<SceneObject> videoBtn;
    double timeRemaining = kCooldownSeconds;
    Ref<Text> timeText;
    bool timerIsRunning = false;
    bool readyToClaim = false, startSpinVidTimer = false;
    DateTime savedTime;
    Ref<Text> timeTextCurrent;
    // Says so when the video button is pressed and no video can play.
    Ref<ComingPanel> noVideoNotice;

    // Registers the shared fields and operations on a reel type.
    template <class T>
    static void describe(TypeBuilder<T>& type) {
        type.template field<Ref<SlotMachineControl>>("machineControlRef", &T::machineControlRef)
            .template field<float>("xpos", &T::xpos)
            .template field<std::string>("slotName", &T::slotName)
            .template field<Ref<Button>>("buttonSpin", &T::buttonSpin)
            .template field<Ref<SceneObject>>("videoBtn", &T::videoBtn)
            .template field<double>("timeRemaining", &T::timeRemaining)
            .template field<Ref<Text>>("timeText", &T::timeText)
            .template field<Ref<Text>>("timeTextCurrent", &T::timeTextCurrent)
            .template field<Ref<ComingPanel>>("noVideoNotice", &T::noVideoNotice)
            .op("startRotating", &T::startRotating)
            .op("videoRewardedSpin1", &T::videoRewardedSpin1)
            .op("funcSpin1", &T::funcSpin1)
            .op("checkDifferenceSpin1", &T::checkDifferenceSpin1);
    }

private:
    Routine spin();
    void step();
    void stopCooldown();
    void setButtons(bool spinUsable, bool videoUsable);

    UiEvent<int> stopped;
    int quarters = 0;
};

}  // namespace ks
