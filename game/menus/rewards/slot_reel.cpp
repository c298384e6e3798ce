/*
 * Runs one reel's spin and the cooldown that re-arms it. The spin is a coroutine that steps the
 * strip, then marks it at rest and calls the stop listeners. The cooldown starts in the video
 * callback, is stored as a start time, and is counted down in onFrame. The flags rowStopped and
 * timerIsRunning link the two halves, because onFrame uses them to decide which buttons take
 * presses. Each time the reel is enabled, the remaining wait is worked out again from the store.
 */
#include "game/menus/rewards/slot_reel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/audio_manager_my.h"
#include "game/menus/common/coming_panel.h"
#include "game/menus/common/menu_ads.h"
#include "game/menus/common/menu_audio.h"
#include "game/menus/rewards/slot_machine_control.h"
#include "game/menus/rewards/slot_prizes.h"

namespace ks {

namespace {

void setInteractable(const Ref<Button>& button, bool value) {
    if (Button* b = button.get()) b->interactable = value;
}

Button* buttonOf(const Ref<SceneObject>& holder) { return holder ? holder->getComponent<Button>() : nullptr; }

Text* textChildOf(const Ref<SceneObject>& holder) { return holder ? holder->getComponentInChildren<Text>(true) : nullptr; }

}  // namespace

// Keeps the integer position and the transform in step: 10 quarters puts the strip at y 2.5. The x
// and z of the transform are overwritten as well, so a sideways shift belongs in xpos.
void SlotReel::setPositionQuarters(int value) {
    quarters = value;
    transform().setLocalPosition(Vec3(xpos, static_cast<float>(value) * 0.25f, 0));
}

void SlotReel::onStart() {
    // Positions are whole quarter units from here on; the scene's start position is read once.
    setPositionQuarters(static_cast<int>(std::lround(transform().localPosition().y * 4)));
}

void SlotReel::setButtons(bool spinUsable, bool videoUsable) {
    setInteractable(buttonSpin, spinUsable);
    if (Button* video = buttonOf(videoBtn)) video->interactable = videoUsable;
}

// Call this only while the reel rests, since a second routine would move the same strip.
void SlotReel::startRotating() {
    stoppedSlot.clear();
    startRoutine(spin());
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->playSound("SlotMachine");
}

void SlotReel::step() {
    setPositionQuarters(slots::stepDown(quarters));
    // Repeated at every step, so the button is locked again even if something else released it
    // during the spin.
    if (SlotMachineControl* machine = machineControlRef.get()) machine->lockClose();
}

// The stop position follows from the start, fastSteps and the drawn length alone. It lands on a
// picture when the start and fastSteps together make a multiple of ten, because the slow-down adds
// only whole tens.
Routine SlotReel::spin() {
    rowStopped = false;
    timeIntervalSpeed = 0.0025f;
    setButtons(false, false);
    for (int i = 0; i < layout().fastSteps; ++i) {
        step();
        co_await seconds(timeIntervalSpeed);
    }
    randomValue = slots::slowDownLength(engine().random().range(50, 100));
    for (int i = 0; i < randomValue; ++i) {
        step();
        // The previous wait is passed back in, so the fast 0.0025 s pace lasts until the first
        // quarter of the slow-down has passed.
        timeIntervalSpeed = static_cast<float>(slots::slowDownInterval(i, randomValue, timeIntervalSpeed));
        co_await seconds(timeIntervalSpeed);
    }
    // At rest before the listeners run, so the machine sees which reels still turn.
    rowStopped = true;
    // A slotName that differs from the layout's still lets the reel stop, but no listener hears of
    // it.
    if (slotName == layout().slotName) stopped.invoke(layout().reelNumber);
    if (*layout().logLine) Log::info(layout().logLine);
    // The reels share one spin sound, so it goes on until the last of them rests. Without a
    // machine to ask, this reel stops it itself.
    const SlotMachineControl* machine = machineControlRef.get();
    if (!machine || !machine->anyReelSpinning())
        if (auto* audio = AudioManagerMy::audioInstance.get()) audio->stopSound("SlotMachine");
}

void SlotReel::onDisable() {
    // A spin cut short by the panel closing would leave the reel "turning" for ever.
    if (!rowStopped) {
        // The stop listeners are not called on this path, so an interrupted spin reports no
        // result.
        rowStopped = true;
        if (auto* audio = AudioManagerMy::audioInstance.get()) audio->stopSound("SlotMachine");
    }
}

void SlotReel::videoRewardedSpin1() {
    playClick();
    // Read before the request, so the notice reflects the state at the moment of the press.
    const bool ready = rewardedVideoReady();
    // Without a video ready the wrapper only starts loading one; the notice says so.
    if (auto* ads = AdsManagerWrapper::Instance.get()) ads->ShowRewardedVideo(*this, [this] { funcSpin1(); });
    if (!ready)
        if (ComingPanel* notice = noVideoNotice.get()) notice->ShowMessage(kNoVideoNotice);
}

void SlotReel::funcSpin1() {
    SettingsStore& store = engine().store();
    const Clock& clock = engine().clock();
    timerIsRunning = true;
    store.setString(layout().runningKey, "true");
    timeRemaining = kCooldownSeconds;
    const std::string started = toIsoText(clock.localNow(), clock.localOffsetMinutes());
    store.setString(layout().startKey, started);
    // Taken from the text just written instead of the clock, so this visit and a later one count
    // from the same instant.
    if (auto parsed = parseIsoText(started)) savedTime = parsed->utc;
    store.save();
}

void SlotReel::stopCooldown() {
    SettingsStore& store = engine().store();
    timeRemaining = 0;
    timerIsRunning = false;
    setInteractable(buttonSpin, true);
    // With the key back at 0, onEnable leaves the spin button usable on the next visit.
    store.setInt(layout().spinKey, 0);
    store.setString(layout().runningKey, "false");
    if (Text* text = timeText.get()) text->setText("VIDEO SPIN");
    store.save();
}

void SlotReel::checkDifferenceSpin1() {
    SettingsStore& store = engine().store();
    const std::string start = store.getString(layout().startKey);
    const auto parsed = parseIsoText(start);
    if (!parsed) {
        if (!start.empty()) Log::warning("SlotReel: unreadable " + std::string(layout().startKey) + " \"" + start + "\"");
        return;
    }
    savedTime = parsed->utc;
    // From the stored start alone, so showing the machine again never subtracts twice, and a
    // clock set back never makes the wait longer than a full cooldown.
    const double elapsed = std::max(0.0, engine().clock().utcNow().secondsSince(savedTime));
    // After 45 s away 75 s remain; after 200 s the result is clamped to 0 and the cooldown ends
    // here.
    timeRemaining = std::clamp(kCooldownSeconds - elapsed, 0.0, kCooldownSeconds);
    if (timeRemaining <= 0) stopCooldown();
}

void SlotReel::onEnable() {
    SettingsStore& store = engine().store();
    setInteractable(buttonSpin, store.getInt(layout().spinKey, 0) != 1);
    const std::string running = store.getString(layout().runningKey);
    // A stored value other than these two leaves timerIsRunning as it was in memory.
    if (running == "true")
        timerIsRunning = true;
    else if (running == "false") {
        timerIsRunning = false;
        return;
    }
    if (timerIsRunning) checkDifferenceSpin1();
}

void SlotReel::onFrame() {
    const bool videoReady = rewardedVideoReady();
    if (Text* label = textChildOf(videoBtn)) label->setText(videoReady ? "VideoAdAvailable" : "VideoNotAvailable");
    // This value survives only on the frame where the cooldown ends; the other two paths below
    // overwrite it.
    if (Button* video = buttonOf(videoBtn)) video->interactable = videoReady;
    if (!timerIsRunning) {
        if (Text* text = timeText.get()) text->object().setActive(true);
        // Pressable even without a video, so a press answers with the no-video notice.
        if (Button* video = buttonOf(videoBtn)) video->interactable = rowStopped;
        return;
    }
    if (timeRemaining <= 0) {
        stopCooldown();
        return;
    }
    timeRemaining -= engine().time().deltaTime();
    DisplayTime(timeRemaining);
    setButtons(false, false);
}

void SlotReel::DisplayTime(double t) {
    // Rounds up past the current second: 65.2 becomes 66 and shows as 01:06, while a full 120
    // shows as 02:01.
    const double total = std::floor(t + 1);
    const double minutes = std::fmod(std::floor(total / 60), 60);
    const double secondsPart = std::fmod(total, 60);
    if (Text* text = timeText.get()) text->setText(formatPattern("{0:00}:{1:00}", {minutes, secondsPart}));
}

}  // namespace ks
