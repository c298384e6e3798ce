/*
 * Runs the slot machine from a spin to the way out. spinClick starts a reel and locks the close
 * button; when a reel stops, its listener reports here, and slotCheck looks up the prize, credits
 * and saves it, and unlocks the button once no reel is turning. count and sumCoinsPrize carry the
 * visit's spins and coins to closeSlotMachine, which goes straight home without a spin and opens
 * the claim panel otherwise. The claim panel deals with the video and the way home, since the
 * prizes are already in the store by then.
 */
#include "game/menus/rewards/slot_machine_control.h"

#include "engine/anim/tween_animation.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/common/menu_ads.h"
#include "game/menus/common/menu_audio.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/rewards/coin_fly_in.h"
#include "game/menus/rewards/slot_prizes.h"
#include "game/menus/rewards/slot_reel.h"

namespace ks {

namespace {
constexpr float kMenuMusicVolume = 0.7f;

// Silent when there is no audio manager, so callers need no check of their own.
void playSound(const char* name) {
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->playSound(name);
}
}  // namespace

// Counts from 1, like a prize's highlight number: at(1) is reward1. Any other number returns a
// static empty reference, which stays valid for the caller.
const Ref<SceneObject>& rewardObjects::at(int k) const {
    static const Ref<SceneObject> none;
    const Ref<SceneObject>* all[9] = {&reward1, &reward2, &reward3, &reward4, &reward5,
                                      &reward6, &reward7, &reward8, &reward9};
    return k >= 1 && k <= 9 ? *all[k - 1] : none;
}

// Reels count from 0 here, while the numbered buttons and checks count from 1. An unassigned reel
// gives null, and the callers test for that.
SlotReel* SlotMachineControl::reel(int n) const {
    switch (n) {
        case 0: return row.get();
        case 1: return row1.get();
        case 2: return row2.get();
        default: return nullptr;
    }
}

TweenAnimation* SlotMachineControl::handle(int n) const {
    const Ref<TweenAnimation>* handles[3] = {&AnimatedSprite1, &AnimatedSprite2, &AnimatedSprite3};
    return n >= 0 && n < 3 ? handles[n]->get() : nullptr;
}

// The tween is looked up on the close button's own object, so it is null when either the button or
// the tween is absent.
TweenAnimation* SlotMachineControl::closeTween() const {
    Button* button = close.get();
    return button ? button->getComponent<TweenAnimation>() : nullptr;
}

void SlotMachineControl::onStart() {
    count = 0;
    // Each machine listens to its own reels and stops listening when it goes, so a later visit
    // of the menu never reaches a machine that is gone (or pays through two of them).
    Ref<SlotMachineControl> self(this);
    for (int n = 0; n < 3; ++n) {
        SlotReel* target = reel(n);
        if (!target) continue;
        // Remembers the reel that was really subscribed to, so onDestroy unsubscribes from that
        // one even if the row fields have changed since.
        subscribed[n] = target;
        stopListeners[n] = target->addStopListener([self, n](int number) {
            SlotMachineControl* machine = self.get();
            if (!machine) return;
            if (n == 0) machine->slot1Check(number);
            if (n == 1) machine->slot2Check(number);
            if (n == 2) machine->slot3Check(number);
        });
    }
    show(slotMachinePanel, true);
    show(rewardedPanelSlotMachine, false);
}

// A reel that was missing at the start, or is gone by now, leaves an empty reference and is
// skipped.
void SlotMachineControl::onDestroy() {
    for (int n = 0; n < 3; ++n)
        if (SlotReel* target = subscribed[n].get()) target->removeStopListener(stopListeners[n]);
}

// Does not reset count, so spins made before the machine was hidden still decide between CLAIM and
// CLOSE.
void SlotMachineControl::onEnable() {
    show(slotMachinePanel, true);
    // A visit that spun and left without claiming comes back to the claim.
    if (Text* text = closeClaimText.get()) text->setText(count >= 1 ? "CLAIM" : "CLOSE");
    // The close button's animation rests until slotCheck plays it after a reel stops.
    if (TweenAnimation* tween = closeTween()) tween->Pause();
    show(rewardedPanelSlotMachine, false);
    for (int n = 0; n < 3; ++n)
        if (TweenAnimation* tween = handle(n)) tween->Pause();
    playSound("ShutterOpen");
}

// Marks the spin, starts the reel and its handle, then closes the way out until the reel stops.
void SlotMachineControl::spinClick(int n) {
    SlotReel* target = reel(n);
    if (!target) return;
    playClick();
    SettingsStore& store = engine().store();
    store.setInt(target->layout().spinKey, 1);
    // Saved before the reel moves, so quitting during the spin does not lose the mark.
    store.save();
    // A reel that is already turning is not started a second time.
    if (target->rowStopped) target->startRotating();
    if (TweenAnimation* tween = handle(n)) tween->Restart();
    if (Button* spin = target->buttonSpin.get()) spin->interactable = false;
    // From here on closeSlotMachine leads to the claim panel instead of straight home.
    ++count;
    lockClose();
    if (Text* text = closeClaimText.get()) text->setText("CLAIM");
}

void SlotMachineControl::lockClose() {
    if (Button* button = close.get()) button->interactable = false;
}

// A missing reel counts as stopped; otherwise it would keep the close button locked for good.
bool SlotMachineControl::anyReelSpinning() const {
    for (int n = 0; n < 3; ++n)
        if (const SlotReel* target = reel(n); target && !target->rowStopped) return true;
    return false;
}

// The list is filled from outside and may be shorter than the number of reels, so the index is
// checked before use.
void SlotMachineControl::offAllRewards(int n) {
    if (n < 0 || n >= static_cast<int>(rewardObjectsOBJ.size())) return;
    for (int k = 1; k <= 9; ++k) show(rewardObjectsOBJ[n].at(k), false);
}

// Settles one stopped reel. The others may still be turning, so it touches just that reel's
// highlights and adds to the visit's total instead of setting it.
void SlotMachineControl::slotCheck(int n) {
    // The claim must wait for every reel: leaving mid-spin would cut a reel's prize off.
    if (Button* button = close.get()) button->interactable = !anyReelSpinning();
    if (TweenAnimation* tween = closeTween()) tween->Play();
    SlotReel* target = reel(n);
    // The prize follows from where the reel came to rest. When no prize belongs to that position
    // nothing is credited and the old highlight stays, but the result still counts as checked.
    const auto prize = target ? slots::prizeAt(n, target->positionQuarters()) : std::nullopt;
    if (prize) {
        SettingsStore& store = engine().store();
        target->stoppedSlot = prize->name;
        offAllRewards(n);
        if (n < static_cast<int>(rewardObjectsOBJ.size())) show(rewardObjectsOBJ[n].at(prize->highlight), true);
        // A vehicle is stored as a 1 under its own key and adds nothing to the coin total shown on
        // the claim panel.
        if (const auto vehicle = slots::vehicleFor(prize->name)) {
            store.setInt(vehicle->key, 1);
            if (Text* text = bikeText.get()) text->setText(vehicle->text);
            playSound("LevelWin");
        } else {
            // prizeValue holds the latest coin prize and sumCoinsPrize the running total: wins of
            // 500 and then 1000 leave 1000 and 1500.
            prizeValue = prize->coins;
            sumCoinsPrize += prize->coins;
            store.setInt(keys::GameRewardS, store.getInt(keys::GameRewardS, 0) + prize->coins);
            playSound("MoneyCollect");
            if (CoinFlyIn* fly = coinFly.get())
                fly->flyFrom(n < static_cast<int>(coinSources.size()) ? coinSources[n].get() : nullptr);
        }
        // Credited at the stop and saved at once: a prize shown is a prize kept.
        store.save();
        // Switched off and on again because activating a burst that is already active would not
        // restart it.
        if (SceneObject* burst = winBurst.get()) {
            burst->setActive(false);
            burst->setActive(true);
        }
    }
    // Set outside the prize branch, so a stop without a prize is marked as handled too.
    resultsChecked = true;
}

void SlotMachineControl::restoreMusic() {
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->setVolumeMusic(kMenuMusicVolume, cues::musicBG);
}

// Leaves through the main menu's own dispatcher; without a menu instance nothing happens.
void SlotMachineControl::goHome() {
    if (MainMenuController* menu = MainMenuController::Instance.get()) menu->btnEvents("home");
}

void SlotMachineControl::closeSlotMachine() {
    // No spin this visit: the cooldown stamps are dealt with before leaving. If just reel 1 has
    // its timer running, savedLastTime1 keeps its value and the other two get the present time.
    if (count == 0) {
        SettingsStore& store = engine().store();
        const Clock& clock = engine().clock();
        const std::string now = toIsoText(clock.localNow(), clock.localOffsetMinutes());
        // A cooldown that is running keeps its start, or every look at the machine would
        // restart it and the reel would never come back.
        for (int n = 0; n < 3; ++n)
            if (SlotReel* target = reel(n); !target || !target->timerIsRunning)
                store.setString(n == 0 ? keys::savedLastTime : n == 1 ? keys::savedLastTime1 : keys::savedLastTime2, now);
        goHome();
        restoreMusic();
        return;
    }
    // Any number of spins leads to the claim: a count past three must not leave the button dead.
    show(slotMachinePanel, false);
    show(rewardedPanelSlotMachine, true);
    // Reports coins that slotCheck has already added to the balance, so nothing is credited here.
    if (Text* text = coinsText1.get()) text->setText("YOU GOT " + std::to_string(sumCoinsPrize) + " Coins");
}

// The claim panel is tested first because it covers the machine. After that a locked close button
// swallows the press, so going back cannot leave in the middle of a spin.
void SlotMachineControl::back() {
    if (SceneObject* claim = rewardedPanelSlotMachine.get(); claim && claim->activeSelf()) return closeGetRewardBtn();
    if (Button* button = close.get(); button && !button->interactable) return;
    closeSlotMachine();
}

// Asked every frame while the claim panel is visible, because a video can become ready or stop
// being ready in the meantime.
void SlotMachineControl::onFrame() {
    SceneObject* claim = rewardedPanelSlotMachine.get();
    if (!claim || !claim->activeInHierarchy() || !getRewardBtn) return;
    const bool ready = rewardedVideoReady();
    if (Text* text = getRewardBtn->getComponentInChildren<Text>(true))
        text->setText(ready ? "Watch video to claim this reward!" : "Video Not Available");
    if (Button* button = getRewardBtn->getComponent<Button>()) button->interactable = ready;
}

// Checks again at the press; with no video ready the button simply leaves the machine.
void SlotMachineControl::getReward() {
    if (rewardedVideoReady())
        okGetRewardBtn();
    else
        closeGetRewardBtn();
}

// Clears the visit before the video starts, so the next opening begins with CLOSE and a total of
// 0. The prizes are already stored, which leaves the callback just the panel and the way home.
void SlotMachineControl::okGetRewardBtn() {
    count = 0;
    sumCoinsPrize = 0;
    for (int n = 0; n < 3; ++n) offAllRewards(n);
    if (auto* ads = AdsManagerWrapper::Instance.get()) ads->ShowRewardedVideo(*this, [this] { collectReward(); });
    playClick();
    restoreMusic();
}

void SlotMachineControl::collectReward() {
    show(rewardedPanelSlotMachine, false);
    goHome();
}

// Unlike okGetRewardBtn it keeps count and sumCoinsPrize, so the next opening offers the claim
// again with the same total.
void SlotMachineControl::closeGetRewardBtn() {
    show(rewardedPanelSlotMachine, false);
    // Leaving the machine by this way too brings the menu music back up.
    restoreMusic();
    goHome();
}

// The numbered spin methods are registered, while spinClick(int) itself is not.
KS_REGISTER_COMPONENT(SlotMachineControl) {
    type.field("row", &SlotMachineControl::row)
        .field("row1", &SlotMachineControl::row1)
        .field("row2", &SlotMachineControl::row2)
        .field("rewardObjectsOBJ", &SlotMachineControl::rewardObjectsOBJ)
        .field("slotMachinePanel", &SlotMachineControl::slotMachinePanel)
        .field("rewardedPanelSlotMachine", &SlotMachineControl::rewardedPanelSlotMachine)
        .field("AnimatedSprite1", &SlotMachineControl::AnimatedSprite1)
        .field("AnimatedSprite2", &SlotMachineControl::AnimatedSprite2)
        .field("AnimatedSprite3", &SlotMachineControl::AnimatedSprite3)
        .field("close", &SlotMachineControl::close)
        .field("coinsText1", &SlotMachineControl::coinsText1)
        .field("bikeText", &SlotMachineControl::bikeText)
        .field("closeClaimText", &SlotMachineControl::closeClaimText)
        .field("getRewardBtn", &SlotMachineControl::getRewardBtn)
        .field("coinSources", &SlotMachineControl::coinSources)
        .field("coinFly", &SlotMachineControl::coinFly)
        .field("winBurst", &SlotMachineControl::winBurst)
        .op("spinClick1", &SlotMachineControl::spinClick1)
        .op("spinClick2", &SlotMachineControl::spinClick2)
        .op("spinClick3", &SlotMachineControl::spinClick3)
        .op("closeSlotMachine", &SlotMachineControl::closeSlotMachine)
        .op("back", &SlotMachineControl::back)
        .op("getReward", &SlotMachineControl::getReward)
        .op("okGetRewardBtn", &SlotMachineControl::okGetRewardBtn)
        .op("closeGetRewardBtn", &SlotMachineControl::closeGetRewardBtn)
        .op("collectReward", &SlotMachineControl::collectReward)
        .op("slot1Check", &SlotMachineControl::slot1Check)
        .op("slot2Check", &SlotMachineControl::slot2Check)
        .op("slot3Check", &SlotMachineControl::slot3Check)
        .op("offAllRewards", &SlotMachineControl::offAllRewards);
}

}  // namespace ks
