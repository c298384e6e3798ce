/*
 * Draws a multiplayer opponent with a spinning picture and name, then charges the entry fee and
 * stores the result. Enabling the screen picks random starts and a step count, and spin starts the
 * OpponentSelection routine. When its steps are done, settle writes the store, brings back the
 * play button and ends the spin. The turning flag blocks the play button until then, and the
 * running handle lets a new spin stop an old one.
 */
#include "game/menus/garage/multiplayer_selection.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/scene_flow.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/common/menu_audio.h"
#include "game/menus/rewards/coin_fly_in.h"

namespace ks {

// Set on enabling and cleared on destruction, so it still points here while the screen is merely
// hidden.
Ref<MultiplayerSelection> MultiplayerSelection::Instance;

namespace {

// The index after `index` in a list of `count`, back to 0 after the last; 0 for an empty list.
int nextIndex(int index, size_t count) {
    if (count == 0) return 0;
    const int size = static_cast<int>(count);
    // With a count of 3, index 1 gives 2, while 2 and -1 both give 0.
    return index < 0 || index + 1 >= size ? 0 : index + 1;
}

// The upper bound is left out of the draw, so the result is a valid index; an empty list gives 0
// without a draw.
int drawIndex(Random& random, size_t count) { return count == 0 ? 0 : random.range(0, static_cast<int>(count)); }

void playSound(const char* name) {
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->playSound(name);
}

}  // namespace

void MultiplayerSelection::onEnable() {
    Instance = this;
    if (Names.empty() || Flags.empty())
        Log::warningf("MultiplayerSelection on '", object().name(), "' has ", Names.size(), " names and ",
                      Flags.size(), " flags; the opponent shows index 0");
    Random& random = engine().random();
    // Pictures and names are drawn separately, so a flag is not tied to a particular name.
    const int imageStart = drawIndex(random, Flags.size());
    const int nameStart = drawIndex(random, Names.size());
    // 26 to 40 steps: long enough to read as a draw, short enough not to bore.
    spin(imageStart, nameStart, random.range(25, 40) + 1);
}

void MultiplayerSelection::onDisable() {
    // Hidden mid-spin: the routine is gone, no fee was taken, the next showing spins afresh.
    turning = false;
    running = 0;
}

void MultiplayerSelection::onDestroy() {
    // Another screen may have registered itself since; its entry must not be cleared here.
    if (Instance.get() == this) Instance.reset();
}

void MultiplayerSelection::setAnimatorEnabled(bool enabled) {
    if (UiImage* image = Opponent_Image.get())
        if (Animator* animator = image->getComponent<Animator>()) animator->setEnabled(enabled);
}

void MultiplayerSelection::spin(int imageStart, int nameStart, int steps) {
    // Two routines would advance the same counters and each would settle, taking the fee twice.
    if (running) stopRoutine(running);
    show(PlayButton, false);
    Image_Count = imageStart;
    Name_Count = nameStart;
    // The animator rests during the spin so that it cannot compete with the sprites set at each
    // step.
    setAnimatorEnabled(false);
    turning = true;
    running = startRoutine(OpponentSelection(steps));
}

void MultiplayerSelection::ChangeImage() {
    // The cast turns a negative index into a huge number, so this one comparison rejects both ends
    // of the range; the picture then stays as it was.
    if (UiImage* image = Opponent_Image.get(); image && static_cast<size_t>(Image_Count) < Flags.size())
        image->setSprite(Flags[static_cast<size_t>(Image_Count)]);
}

void MultiplayerSelection::ChangeName() {
    if (Text* text = Opponent_Name.get(); text && static_cast<size_t>(Name_Count) < Names.size())
        text->setText(Names[static_cast<size_t>(Name_Count)]);
}

Routine MultiplayerSelection::OpponentSelection(int steps) {
    for (int step = 0; step < steps; ++step) {
        playSound("SelectionSound");
        // The index moves before it is shown, so the last picture seen is the one settle stores.
        // With 5 flags, a start of 2 and 26 steps, the draw ends on index 3.
        Image_Count = nextIndex(Image_Count, Flags.size());
        ChangeImage();
        Name_Count = nextIndex(Name_Count, Names.size());
        ChangeName();
        co_await seconds(stepSeconds);
    }
    // Reached only when all steps have run; a spin stopped earlier changes nothing in the store.
    settle();
}

// Runs without a wait, so the charge, the stored opponent and the return of the play button belong
// to one uninterrupted step.
void MultiplayerSelection::settle() {
    SettingsStore& store = engine().store();
    const int balance = store.getInt(keys::GameRewardS);
    if (balance > kEntryFee) store.setInt(keys::GameRewardS, balance - kEntryFee);
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->stopSound("SelectionSound");
    store.setInt(keys::Opponenet_Name_Index, Name_Count);
    store.setInt(keys::Opponent_flag_Index, Image_Count);
    // The fee and the drawn opponent land in one commit: a quit now keeps both or neither.
    store.save();
    setAnimatorEnabled(true);
    if (CoinFlyIn* fly = coinFly.get()) {
        // CoinTargetPos replaces the fly-in's own target only when the scene sets it.
        if (CoinTargetPos) fly->target = CoinTargetPos;
        fly->flyFrom(nullptr);
    }
    playSound("MoneyCollect");
    show(PlayButton, true);
    turning = false;
    // Cleared because the routine is about to end by itself; the next spin then has nothing to
    // stop.
    running = 0;
}

void MultiplayerSelection::PLayButton_selection() {
    // The play button shows only once the opponent is stored; a press mid-spin would race a
    // stranger and skip the fee.
    if (turning) return;
    playClick();
    // The race scene gets no arguments here, so the opponent's indexes must already be in the
    // store.
    handOffThroughLoadingScreen(engine(), scenes::Gameplay);
}

// Image_Count and Name_Count are registered, but each enabling overwrites them with fresh draws,
// so values set in a scene do not steer the spin.
KS_REGISTER_COMPONENT(MultiplayerSelection) {
    type.field("CoinTargetPos", &MultiplayerSelection::CoinTargetPos)
        .field("Opponent_Image", &MultiplayerSelection::Opponent_Image)
        .field("Opponent_Name", &MultiplayerSelection::Opponent_Name)
        .field("Flags", &MultiplayerSelection::Flags)
        .field("Names", &MultiplayerSelection::Names)
        .field("Image_Count", &MultiplayerSelection::Image_Count)
        .field("Name_Count", &MultiplayerSelection::Name_Count)
        .field("PlayButton", &MultiplayerSelection::PlayButton)
        .field("coinFly", &MultiplayerSelection::coinFly)
        .field("stepSeconds", &MultiplayerSelection::stepSeconds)
        .op("PLayButton_selection", &MultiplayerSelection::PLayButton_selection);
}

}  // namespace ks
