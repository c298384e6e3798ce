/*
 * Runs the garage screen: browsing vehicles and riders, buying them, and leaving for the chosen
 * mode. onStart restores the stored choice and draws it through VehicleChange, and buttons enter
 * by btnEvent. Purchases write coins and ownership to the settings store, then redraw from it, so
 * the store decides what counts as owned. onFrame applies timed unlocks, lowers the shown vehicle
 * into place and reads the browse keys, while onLateFrame moves the button focus. Once `leaving`
 * is set, the buttons do nothing more.
 */
#include "game/menus/garage/vehicle_selection.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/gamepads.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/scene_flow.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/common/menu_ads.h"
#include "game/menus/common/menu_audio.h"
#include "game/menus/common/menu_route.h"
#include "game/menus/garage/garage_roster.h"
#include "game/vehicles/cameras/camera_move.h"

namespace ks {

// Set in onStart and cleared in onDestroy, so it can be null and needs a check before use.
Ref<VehicleSelection> VehicleSelection::Instance;

namespace {

// Without a live audio manager the sound is skipped, and the purchase that asked for it goes on.
void garageSound(const char* name) {
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->playSound(name);
}

// -1 past the front wraps to the last, the count wraps to 0; an empty list stays at 0.
int wrapped(int index, int count) {
    if (count <= 0) return 0;
    // The remainder keeps the sign of a negative index in C++, hence the second step. With 5
    // entries, -1 gives -1, then 4; index 5 gives 0.
    return ((index % count) + count) % count;
}

}  // namespace

// Lets const methods reach the store. The reference handed out is writable, so const on a method
// of this class does not mean the settings stay unchanged.
SettingsStore& VehicleSelection::store() const { return const_cast<VehicleSelection*>(this)->engine().store(); }

bool VehicleSelection::quadBike() const { return quadBikeShown(store()); }

std::vector<Ref<SceneObject>>& VehicleSelection::shownList() { return quadBike() ? atv_Quad : bikes; }

const std::vector<VehicleFigures>& VehicleSelection::shownFigures() const { return quadBike() ? atvFigures : bikeFigures; }

// Chooses the list itself because shownList is not const and cannot be called from here.
int VehicleSelection::vehicleCount() const { return static_cast<int>((quadBike() ? atv_Quad : bikes).size()); }

std::optional<int> VehicleSelection::vehiclePrice(int vehicle) const {
    // Checked against the list of the kind on screen: both kinds share the stored index.
    const std::vector<int>& prices = quadBike() ? atvQuadBike_prices : bike_prices;
    if (vehicle < 0 || static_cast<size_t>(vehicle) >= prices.size()) return std::nullopt;
    return prices[static_cast<size_t>(vehicle)];
}

// Has three answers: owned, not owned, and nullopt when no roster applies. Callers must keep the
// last two apart: refreshVehicleButtons leaves the buttons alone on nullopt, and play refuses only
// a definite "not owned".
std::optional<bool> VehicleSelection::vehicleOwned(int vehicle) const {
    const SettingsStore& s = store();
    const GarageRoster roster = vehicleRoster(s);
    if (roster == GarageRoster::None) return std::nullopt;
    const bool quad = quadBike();
    if (s.getInt(ownershipKey(roster, quad, vehicle)) == 1) return true;
    // Classic racing (and adventure) also rides a vehicle won for the super roster.
    if (roster == GarageRoster::Simple && garageOwnsUnderEitherRoster(s))
        return s.getInt(ownershipKey(GarageRoster::Super, quad, vehicle)) == 1;
    return false;
}

// The range test comes first, so a stored index beyond the rider list is never reported as owned.
// After that the shown roster's key decides, and some modes also accept the key of the other
// roster.
bool VehicleSelection::riderOwned(int rider) const {
    const SettingsStore& s = store();
    if (rider < 0 || static_cast<size_t>(rider) >= characters.size()) return false;
    if (s.getInt(riderOwnershipKey(s, rider)) == 1) return true;
    return garageOwnsUnderEitherRoster(s) &&
           (s.getInt(keys::SimpleBiker(rider)) == 1 || s.getInt(keys::SuperHeros(rider)) == 1);
}

void VehicleSelection::onStart() {
    Instance = this;
    engine().time().setTimeScale(1);
    // The shops work on their own copies of the configured tables, so a later change to the
    // screen's fields does not reach them. The copies must exist before the VehicleChange below,
    // which asks for prices.
    parts.engine_upgarde = engine_upgarde;
    parts.tyres_upgarde = tyres_upgarde;
    parts.brake_upgrade = brake_upgrade;
    parts.engine_UpgradeATV = engine_UpgradeATV;
    parts.tyres_upgardeATV = tyres_upgardeATV;
    parts.brake_upgradeATV = brake_upgradeATV;
    skillShop.stamina_Upgrade = stamina_Upgrade;
    skillShop.health_Upgrade = health_Upgrade;
    skillShop.skills_Upgrade = skills_Upgrade;

    offAllVehicles();
    show(NotEnoughCoinPanel, false);
    show(MultiPlayer_OpponentSelection, false);
    show(bikeSelectionPanel, true);
    show(characterSelectioPanel, false);
    show(charactersObjects, false);
    show(congratPanel, false);
    show(noMoney, false);
    show(VS_RvPanel, false);
    DialoguesHandling(0);

    SettingsStore& s = store();
    const bool quad = quadBike();
    show(bikeStand, !quad);
    show(bikeObjects, !quad);
    show(atvObjects, quad);
    // Rider 0 and vehicle 0 of the shown kind are granted in both rosters, so there is an entry to
    // fall back on. This comes before the first drawing, or vehicle 0 could appear for sale.
    s.setInt(keys::SimpleBiker(0), 1);
    s.setInt(keys::SuperHeros(0), 1);
    if (quad) {
        s.setInt(keys::unlockATVQuadBike(0), 1);
        s.setInt(keys::Super_unlockATVQuadBike(0), 1);
    } else {
        s.setInt(keys::unlockBike(0), 1);
        s.setInt(keys::Super_unlockBike(0), 1);
    }
    const GarageRoster roster = vehicleRoster(s);
    const bool superRoster = roster == GarageRoster::Super;
    // Each roster remembers its own vehicle. The index is shared by bikes and quads, so one stored
    // while the longer list was shown can lie outside the other; the test below catches that.
    current_player = roster == GarageRoster::None ? 0 : s.getInt(superRoster ? keys::Super_currentPlayer : keys::currentPlayer);
    if (current_player < 0 || current_player >= vehicleCount()) {
        Log::warningf("VehicleSelection: stored vehicle ", current_player, " is not in the list of ", vehicleCount(),
                      "; showing vehicle 0");
        current_player = 0;
    }
    // The rider follows the SuperCharacter flag, not the vehicle roster used above.
    characterIndex = s.getInt(s.getInt(keys::SuperCharacter) == 1 ? keys::currentSuperCharacter : keys::currentSimpleCharacter);
    if (characterIndex < 0 || static_cast<size_t>(characterIndex) >= characters.size()) characterIndex = 0;
    show(variantsButton, decodeGaragePlay(s) == GaragePlay::Classic);

    // Must come before the first onFrame, whose timed unlocks count from this moment.
    saveEnergyRefillTime(s, engine().clock());
    // saveEnergyRefillTime returns without saving when a date is already stored, so the free
    // entries granted above need this commit.
    s.save();
    cashSetting();
    if (auto* audio = AudioManagerMy::audioInstance.get())
        for (const char* cue : cues::all) audio->stopMusic(cue);
    VehicleChange(0);
    // A series of races against one opponent goes on straight into the roulette. The flag is
    // spent here, or every later visit of the garage would skip the choice.
    if (s.getInt(keys::Next_Race) == 1) {
        s.setInt(keys::Next_Race, 0);
        // Stays last because play relies on the vehicle and rider restored above.
        if (decodeGaragePlay(s) == GaragePlay::Multiplayer) play();
    }
}

void VehicleSelection::onDestroy() {
    // Clears the pointer only while it still names this screen, so a newer one that has already
    // registered keeps its place.
    if (Instance.get() == this) Instance.reset();
}

// Covers the lists of both kinds and returns each vehicle to upPos, so the next one shown starts
// from there and is lowered to downPos by onFrame.
void VehicleSelection::offAllVehicles() {
    for (auto* list : {&bikes, &atv_Quad})
        for (Ref<SceneObject>& vehicle : *list)
            if (SceneObject* object = vehicle.get()) {
                object->setActive(false);
                object->transform().setLocalPosition(upPos);
            }
}

void VehicleSelection::offAllCharacters() {
    for (characterEntry& rider : characters) show(rider.charS, false);
}

// Fills texts[0] with the balance and texts[1] with the price; VehicleChange uses texts[2] for the
// name and refreshVehicleButtons texts[3] for the status. The size checks let a scene with fewer
// labels work.
void VehicleSelection::cashSetting() {
    const SettingsStore& s = store();
    if (!texts.empty())
        if (Text* coins = texts[0].get()) coins->setText(std::to_string(s.getInt(keys::GameRewardS)));
    if (current_player < 0 || current_player >= vehicleCount()) current_player = 0;
    if (texts.size() > 1)
        if (Text* price = texts[1].get()) {
            const auto value = vehiclePrice(current_player);
            // A dash marks a vehicle without a price entry, which buyVehicle refuses; a 0 would
            // look free.
            price->setText(value ? std::to_string(*value) : "-");
        }
}

// Moves by `step` and redraws all that depends on the vehicle. A step of 0 keeps the vehicle and
// serves as the refresh after an unlock or on return from the riders; the vehicle is lowered into
// place again.
void VehicleSelection::VehicleChange(int step) {
    playClick();
    offAllVehicles();
    current_player = wrapped(current_player + step, vehicleCount());
    cashSetting();
    refreshVehicleButtons();
    std::vector<Ref<SceneObject>>& list = shownList();
    // While the rider panel is open the vehicle stays hidden, though its labels and prices are
    // still updated.
    if (static_cast<size_t>(current_player) < list.size()) show(list[static_cast<size_t>(current_player)], !characterPanel);
    const auto& figures = shownFigures();
    if (texts.size() > 2)
        if (Text* name = texts[2].get())
            name->setText(static_cast<size_t>(current_player) < figures.size() ? figures[static_cast<size_t>(current_player)].name : "");
    parts.refreshPrices(store(), current_player);
    refreshUpgradeLabels();
    refreshUnlockText();
}

void VehicleSelection::refreshVehicleButtons() {
    const auto owned = vehicleOwned(current_player);
    if (!owned) return;
    show(buy_btn, !*owned);
    show(play_btn, *owned);
    if (texts.size() > 3)
        if (Text* status = texts[3].get()) status->setText(*owned ? "OWNED" : "FOR SALE");
    show(priceTag, !*owned);
    // The button holding the focus may just have been hidden, so the focus is chosen again in
    // onLateFrame.
    refocus = true;
}

// The rider counterpart of VehicleChange, where a step of 0 also means redraw. With an empty list
// the index becomes 0 and nothing further is touched.
void VehicleSelection::characterChange(int step) {
    playClick();
    offAllCharacters();
    characterIndex = wrapped(characterIndex + step, static_cast<int>(characters.size()));
    if (characters.empty()) return;
    const characterEntry& rider = characters[static_cast<size_t>(characterIndex)];
    const bool owned = riderOwned(characterIndex);
    if (Text* price = characterPrice.get()) {
        const float whole = std::round(rider.price);
        // Whole prices are printed without decimals: 2500 appears as "2500", where converting the
        // float directly would give "2500.000000".
        price->setText(whole == rider.price ? std::to_string(static_cast<long long>(whole)) : std::to_string(rider.price));
    }
    if (Text* name = characterName.get()) name->setText(rider.name);
    show(characterPriceTag, !owned);
    show(characterSelection_buybtn, !owned);
    show(characterSelection_btn, owned);
    show(rider.charS, true);
    skillShop.refreshPrices(store(), characterIndex);
    refreshSkillLabels();
    refocus = true;
}

void VehicleSelection::btnEvent(const std::string& name) {
    if (leaving) return;
    if (name == "buy") buyVehicle();
    else if (name == "characterSelection") openRiders(true);
    else if (name == "buyCharacter") buyCharacter();
    else if (name == "backBikePanel") openRiders(false);
    else if (name == "play") play();
    else if (name == "closeNotice") {
        playClick();
        show(NotEnoughCoinPanel, false);
        refocus = true;
    }
    else if (name == "variants") {
        playClick();
        // `leaving` takes the result of the call, so the buttons go on working when it returns
        // false.
        leaving = loadOrShowComing(engine(), scenes::ModeSelection, "RACE VARIANTS");
    } else if (name == "back") {
        playClick();
        leaving = loadOrShowComing(engine(), scenes::GameModeSelection, "MODES");
    } else {
        Log::warning("VehicleSelection: no button \"" + name + "\"");
    }
}

// Checks price, roster, ownership and balance in that order, and writes nothing until all have
// passed. Each early return therefore leaves the coins as they were.
void VehicleSelection::buyVehicle() {
    playClick();
    SettingsStore& s = store();
    const auto price = vehiclePrice(current_player);
    const GarageRoster roster = vehicleRoster(s);
    if (!price || roster == GarageRoster::None) {
        // Nothing to charge for: no price in the list of this kind, or no roster to own it in.
        Log::warningf("VehicleSelection: vehicle ", current_player, " cannot be bought here");
        return;
    }
    if (vehicleOwned(current_player).value_or(false)) {
        // Already owned (a second press, or a stale button): nothing is charged, the buttons say so.
        refreshVehicleButtons();
        return;
    }
    const int balance = s.getInt(keys::GameRewardS);
    // The balance has to exceed the price: with 500 coins a 499-coin vehicle can be bought and a
    // 500-coin one opens the notice.
    if (*price >= balance) {
        show(NotEnoughCoinPanel, true);
        return;
    }
    s.setInt(keys::GameRewardS, balance - *price);
    // Ownership goes to the current roster and kind only; vehicleOwned decides when the other
    // roster's key counts too.
    s.setInt(ownershipKey(roster, quadBike(), current_player), 1);
    // The payment and the ownership land in one commit: a quit right after keeps both.
    s.save();
    // The redraws follow the commit because they read balance and ownership back from the store.
    cashSetting();
    refreshVehicleButtons();
    parts.refreshPrices(s, current_player);
    refreshUpgradeLabels();
    refreshUnlockText();
    celebrate();
}

// Follows buyVehicle, except that the roster flags choose the keys: with both set, one payment
// makes the rider owned in both rosters.
void VehicleSelection::buyCharacter() {
    playClick();
    if (characters.empty()) return;
    SettingsStore& s = store();
    const bool simple = s.getInt(keys::SimpleCharacter) == 1;
    const bool super = s.getInt(keys::SuperCharacter) == 1;
    // The key is chosen before any coin is taken: with no roster flag a payment would buy nothing.
    if (!simple && !super) {
        Log::warning("VehicleSelection: no rider roster is chosen; nothing is bought");
        showNotice(engine(), "CHOOSE A MODE TO BUY RIDERS");
        return;
    }
    if (riderOwned(characterIndex)) {
        // Nothing is charged for a rider already owned; the redraw swaps a stale buy button for
        // the select button.
        characterChange(0);
        return;
    }
    const float price = characters[static_cast<size_t>(characterIndex)].price;
    const int balance = s.getInt(keys::GameRewardS);
    // Written as a negated "less than" so that a price that is not a number is refused too.
    if (!(price < static_cast<float>(balance))) {
        show(NotEnoughCoinPanel, true);
        return;
    }
    // Fractions are rounded up: 99.5 costs 100. The test above requires more coins than the price,
    // so with a whole balance the result cannot fall below 0.
    s.setInt(keys::GameRewardS, balance - static_cast<int>(std::ceil(price)));
    if (simple) s.setInt(keys::SimpleBiker(characterIndex), 1);
    if (super) s.setInt(keys::SuperHeros(characterIndex), 1);
    s.save();
    cashSetting();
    characterChange(0);
    celebrate();
}

// Switching the object off first makes an effect that is still showing start afresh; flash then
// hides it after 1.5 seconds.
void VehicleSelection::celebrate() {
    show(partyplayer, false);
    show(partyplayer, true);
    garageSound("BuySound");
    flash(partyplayer, 1.5);
}

// Switches between showroom and rider panel in both directions; `open` false is the way back.
void VehicleSelection::openRiders(bool open) {
    playClick();
    // Set before the redraw at the end, because VehicleChange shows the vehicle only when this
    // flag is false.
    characterPanel = open;
    show(bikeSelectionPanel, !open);
    show(characterSelectioPanel, open);
    show(charactersObjects, open);
    const bool quad = quadBike();
    show(quad ? atvObjects : bikeObjects, !open);
    if (open) {
        offAllVehicles();
        DialoguesHandling(3);
    } else {
        DialoguesHandling(0);
    }
    if (CameraMove* glide = camera.get()) glide->CameraUpdate(open ? riderView.get() : glide->initial_position.get());
    // The field of view is 65 degrees for riders, 70 for quads and 60 for bikes, so it has to be
    // set again on the way back.
    if (Camera* view = sceneCamera.get()) view->fieldOfView = open ? 65.0f : quad ? 70.0f : 60.0f;
    if (open) characterChange(0);
    else VehicleChange(0);
}

// Stores the vehicle and rider choice, then goes where the mode flags lead. The choice is
// committed before leaving, so that the next scene can read it from the store.
void VehicleSelection::play() {
    if (leaving) return;
    requestInterstitial();
    playClick();
    SettingsStore& s = store();
    const auto owned = vehicleOwned(current_player);
    // Without a roster the answer is nullopt and passes this test; the switch below then decides
    // what happens.
    if (owned && !*owned) {
        // Only an owned vehicle starts a race; the buy button is what is shown.
        refreshVehicleButtons();
        return;
    }
    const bool superRoster = vehicleRoster(s) == GarageRoster::Super;
    const bool superRiders = s.getInt(keys::SuperCharacter) == 1;
    // The rider is stored under the shown roster's key. If the rider on screen is not owned, an
    // owned stored one stays, and otherwise rider 0 replaces it.
    const char* riderKey = superRiders ? keys::currentSuperCharacter : keys::currentSimpleCharacter;
    // A rider looked at but not bought is not stored: the next start would never restore it.
    if (riderOwned(characterIndex)) s.setInt(riderKey, characterIndex);
    else if (!riderOwned(s.getInt(riderKey))) s.setInt(riderKey, 0);
    s.setInt(superRoster ? keys::Super_currentPlayer : keys::currentPlayer, current_player);
    s.save();

    const char* title = "";
    std::string target;
    // Cases that break share the scene load at the end. Free ride, multiplayer and "no mode"
    // return early because they do not go to a level selection.
    switch (decodeGaragePlay(s)) {
    case GaragePlay::Adventure:
        target = scenes::LevelSelectionAdventure;
        title = "ADVENTURE LEVELS";
        break;
    case GaragePlay::Classic:
    case GaragePlay::Super:
        target = scenes::LevelSelection;
        title = superRoster ? "SUPER HEROES RACING LEVELS" : "CLASSIC RACING LEVELS";
        break;
    case GaragePlay::Stunt:
        target = scenes::LevelSelectionStunt;
        title = "STUNTS LEVELS";
        break;
    case GaragePlay::FreeRide:
        // The map is the racing scene's free-ride build: it starts through the loading scene.
        leaving = handOffOrShowComing(engine(), scenes::Gameplay, "FREE RIDE");
        return;
    case GaragePlay::Multiplayer:
        if (auto* audio = AudioManagerMy::audioInstance.get()) audio->stopMusic(cues::musicBG);
        // The roulette takes the screen: the showroom's buttons would only distract from the draw.
        show(bikeSelectionPanel, false);
        show(MultiPlayer_OpponentSelection, true);
        // onFrame leaves btns[2] alone while the roulette panel is active; otherwise it could
        // bring the button back in the next frame.
        if (btns.size() > 2) show(btns[2], false);
        return;
    case GaragePlay::None:
        Log::warning("VehicleSelection: the stored mode flags name no mode; play does nothing");
        return;
    }
    s.setString(keys::NextSceneName, target);
    leaving = loadOrShowComing(engine(), target, title);
}

void VehicleSelection::AfterSelection_multiPlayer() {
    if (leaving) return;
    // Set before the hand-off, so a second call cannot start the race twice.
    leaving = true;
    handOffThroughLoadingScreen(engine(), scenes::Gameplay);
}

void VehicleSelection::onFrame() {
    SettingsStore& s = store();
    // Runs before the drawing below, so a vehicle unlocked in this frame already shows as owned.
    // With the rider panel open only the unlock text is refreshed.
    const std::vector<int> unlocked = timedUnlocks.step(s, engine().clock());
    if (!unlocked.empty()) {
        if (!characterPanel) VehicleChange(0);
        else refreshUnlockText();
    }
    if (!characterPanel) {
        std::vector<Ref<SceneObject>>& list = shownList();
        if (static_cast<size_t>(current_player) < list.size())
            if (SceneObject* vehicle = list[static_cast<size_t>(current_player)].get()) {
                Transform& place = vehicle->transform();
                const Vec3 from = place.localPosition();
                const Vec3 gap = downPos - from;
                const float reach = speed * static_cast<float>(engine().time().deltaTime());
                const float length = glm::length(gap);
                // Moves at constant speed and lands exactly on downPos: with a gap of 10 and a
                // reach of 3 it covers 3 tenths of the gap, and a gap of 2 is closed at once.
                // Testing the length first also avoids dividing by zero on arrival.
                place.setLocalPosition(length <= reach ? downPos : from + gap * (reach / length));
            }
    }
    // btns[2] copies the visibility of btns[1] in each frame, except during the roulette, when
    // play has hidden it.
    if (btns.size() > 2 && !(MultiPlayer_OpponentSelection && MultiPlayer_OpponentSelection->activeSelf()))
        if (SceneObject* buy = btns[1].get()) show(btns[2], buy->activeSelf());
    refreshBars();
    browseByKeys();
}

void VehicleSelection::browseByKeys() {
    InputService& input = engine().service<InputService>();
    // Most frames have no new press and end here, before the separate key and pad queries.
    if (!input.anyKeyOrPadButtonDown()) return;
    const bool left = input.getKeyDown("left") || input.getJoystickButtonDown(pad_button::kDpadLeft);
    const bool right = input.getKeyDown("right") || input.getJoystickButtonDown(pad_button::kDpadRight);
    if (!left && !right) return;
    // Only the showroom itself browses: a dialog, a notice or the roulette keeps its arrows.
    for (const Ref<SceneObject>* over : {&NotEnoughCoinPanel, &MultiPlayer_OpponentSelection, &noMoney})
        if (*over && (*over)->activeSelf()) return;
    // Both entries are read below, so the list needs at least three. An active dialogue 1 or 2
    // blocks browsing.
    if (dialogues.size() > 2)
        for (size_t k : {size_t(1), size_t(2)})
            if (dialogues[k] && dialogues[k]->activeSelf()) return;
    // Left wins when both directions are pressed in the same frame.
    if (characterPanel) characterChange(left ? -1 : 1);
    else VehicleChange(left ? -1 : 1);
}

// Several redraws in one frame only raise the flag, so the focus moves once, after the buttons
// have reached their final state.
void VehicleSelection::onLateFrame() {
    if (!refocus) return;
    refocus = false;
    focusMainButton();
}

void VehicleSelection::focusMainButton() {
    // The focus stays on what Enter should do for the shown entry: buy it or choose it.
    FocusNavigator& navigator = engine().service<UiService>().navigator();
    // The buy button takes the focus while it is active, otherwise the select or play button does.
    // This relies on the redraw having set their visibility already.
    const Ref<SceneObject>& first = characterPanel ? (characterSelection_buybtn && characterSelection_buybtn->activeSelf()
                                                          ? characterSelection_buybtn : characterSelection_btn)
                                                   : (buy_btn && buy_btn->activeSelf() ? buy_btn : play_btn);
    // A button inside a hidden panel is passed over, and the focus then stays where it was.
    if (SceneObject* object = first.get())
        if (Button* button = object->getComponent<Button>(); button && object->activeInHierarchy()) navigator.setFocus(button);
}

// Returns at once without blocking: the routine does the hiding later. An unset notice starts no
// routine.
void VehicleSelection::flash(const Ref<SceneObject>& notice, double forSeconds) {
    if (!notice) return;
    show(notice, true);
    startRoutine(hideLater(notice, forSeconds));
}

// Takes the reference by value so that the routine owns a copy across the wait; a reference
// parameter could outlive what it refers to.
Routine VehicleSelection::hideLater(Ref<SceneObject> notice, double wait) {
    co_await seconds(wait);
    show(notice, false);
}

}  // namespace ks
