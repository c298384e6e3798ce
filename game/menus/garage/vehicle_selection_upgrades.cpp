// The upgrade and rider-skill dialogs, the bars and the timed-unlock line of the garage, and
// the component's registration.
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/common/menu_audio.h"
#include "game/menus/garage/garage_roster.h"
#include "game/menus/garage/rotate_bike.h"
#include "game/menus/garage/vehicle_selection.h"
#include "game/vehicles/cameras/camera_move.h"

namespace ks {

namespace {

// Callers pass fixed slots, so a list shorter than the layout expects or an empty reference in it
// is passed over and the other labels are still written.
void setText(const std::vector<Ref<Text>>& labels, size_t k, const std::string& value) {
    if (k < labels.size())
        if (Text* label = labels[k].get()) label->setText(value);
}

// The next-level price as the label shows it: at the top level nothing is left to buy.
std::string priceLabel(int level, int price) { return level >= kTopUpgradeLevel ? "MAX" : std::to_string(price); }

// The leading space lets the tag be joined straight onto a number. A negative level is shown as 0:
// with a top level of 3, level 2 gives " 2/3" and level -1 gives " 0/3".
std::string levelTag(int level) { return " " + std::to_string(std::max(0, level)) + "/" + std::to_string(kTopUpgradeLevel); }

// Whole days from the first visit until vehicle v (1, 2, 3) comes free.
constexpr int kFreeAfterDays[] = {0, 1, 14, 30};

}  // namespace

// Walks the whole list, so opening one dialog closes the one before it. A k that matches no entry,
// such as -1, hides them all.
void VehicleSelection::DialoguesHandling(int k) {
    for (size_t i = 0; i < dialogues.size(); ++i) show(dialogues[i], static_cast<int>(i) == k);
}

// --- parts

void VehicleSelection::openPart(UpgradePart part) {
    // Set before the shop is asked, so it holds even when the opening is refused. The flag sends
    // UpgradeCancel back to dialog 0 instead of 3 and lets refreshBars move the vehicle's bars
    // again.
    characterPanel = false;
    playClick();
    // On a refusal the click has already sounded, but the camera stays put and no dialog changes.
    // Past this line the shop holds the chosen part and the confirmation text used below.
    if (!parts.open(store(), current_player, part)) return;
    const bool quad = quadBike();
    const int k = static_cast<int>(part);
    if (CameraMove* glide = camera.get()) {
        // Stays null when the vehicle has no record in the part's list or the record has no camera
        // target; the camera then keeps its place and the dialog still opens.
        SceneObject* target = nullptr;
        if (quad) {
            // Tyres are the fallback of this choice, so a further UpgradePart value would glide to
            // the tyre target until it gets its own case. Quad bikes and motorcycles keep records
            // of different types, hence one branch for each.
            const auto& list = part == UpgradePart::Engine ? engine_UpgradeATV : part == UpgradePart::Brakes ? brake_upgradeATV : tyres_upgardeATV;
            // The cast turns a negative index into a very large one, so this single comparison
            // rejects both ends of the range.
            if (static_cast<size_t>(current_player) < list.size()) target = list[static_cast<size_t>(current_player)].camera_targetATV.get();
        } else {
            const auto& list = part == UpgradePart::Engine ? engine_upgarde : part == UpgradePart::Brakes ? brake_upgrade : tyres_upgarde;
            if (static_cast<size_t>(current_player) < list.size()) target = list[static_cast<size_t>(current_player)].camera_target.get();
        }
        if (target) glide->CameraUpdate(target);
    }
    (void)k;
    DialoguesHandling(1);
    if (Text* text = upgrade_text.get()) text->setText(parts.upgrade_text);
}

void VehicleSelection::EngineUpgrade() { openPart(UpgradePart::Engine); }
void VehicleSelection::BrakeUpgarde() { openPart(UpgradePart::Brakes); }
void VehicleSelection::TyreUpgarde() { openPart(UpgradePart::Tyres); }

// Buys the part chosen in openPart. The part is not passed here, so it has to come from the shop's
// own state; UpgradeCancel clears that selection and must therefore run after the purchase.
// Whatever the outcome, the dialog closes and the labels are written again; an outcome other than
// Raised or NoMoney does so without any notice.
void VehicleSelection::Buy() {
    const UpgradeOutcome outcome = parts.buy(store(), current_player);
    if (outcome == UpgradeOutcome::Raised) celebrate();
    else if (outcome == UpgradeOutcome::NoMoney) flash(noMoney, 1.0);
    refreshUpgradeLabels();
    UpgradeCancel();
    cashSetting();
}

// Serves both as the cancel button and as the last stage of Buy. It drops the selection, goes back
// to the idle dialog of the panel in use and sends the camera to its initial position.
void VehicleSelection::UpgradeCancel() {
    parts.current_selection = -1;
    DialoguesHandling(characterPanel ? 3 : 0);
    if (CameraMove* glide = camera.get()) glide->CameraUpdate(glide->initial_position.get());
    // The turntable starts again from its side-on pose, as when the vehicle was first shown.
    std::vector<Ref<SceneObject>>& list = quadBike() ? atv_Quad : bikes;
    if (static_cast<size_t>(current_player) < list.size())
        if (SceneObject* vehicle = list[static_cast<size_t>(current_player)].get())
            if (RotateBike* turntable = vehicle->getComponent<RotateBike>()) {
                turntable->setEnabled(false);
                turntable->setEnabled(true);
            }
    refocus = true;
}

// Slots 0, 1 and 2 of the price labels are engine, tyres and brakes, and the levels array must
// keep that same order because the figures line below indexes it too. Levels are read from the
// store each time, so a call after a purchase shows the new level.
void VehicleSelection::refreshUpgradeLabels() {
    const SettingsStore& s = store();
    const int levels[] = {PartUpgradeShop::level(s, current_player, UpgradePart::Engine),
                          PartUpgradeShop::level(s, current_player, UpgradePart::Tyres),
                          PartUpgradeShop::level(s, current_player, UpgradePart::Brakes)};
    setText(upgrade_prices, 0, priceLabel(levels[0], parts.engine));
    setText(upgrade_prices, 1, priceLabel(levels[1], parts.tyre));
    setText(upgrade_prices, 2, priceLabel(levels[2], parts.brake));
    const auto& figures = shownFigures();
    if (texts.size() > 4)
        if (Text* numbers = texts[4].get()) {
            // Left empty when the vehicle has no figures, which clears the numbers of the vehicle
            // shown before.
            std::string line;
            if (static_cast<size_t>(current_player) < figures.size()) {
                const VehicleFigures& figure = figures[static_cast<size_t>(current_player)];
                // Picks the entry for a level, holding the level inside the table: with three
                // entries, level 3 reads the last one. An empty table gives 0. The 0L matches the
                // long returned by lround, since a lambda's deduced return type must be the same
                // in each return.
                auto at = [](const std::vector<float>& table, int level) {
                    if (table.empty()) return 0L;
                    const size_t k = static_cast<size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1));
                    return std::lround(table[k]);
                };
                // The race tunes only the motorcycle by its levels; a quad bike races on its base
                // numbers, so those are what it shows.
                const bool tuned = !quadBike();
                // With a power table of 20, 24, 29, 35 and a top level of 3, a motorcycle at
                // engine level 2 reads "29 2/3", while a quad bike reads "20" with no tag.
                auto shown = [&](const std::vector<float>& table, int level) {
                    return std::to_string(at(table, tuned ? level : 0)) + (tuned ? levelTag(level) : "");
                };
                // Top speed follows the tyre level, not the engine level. It is put together by
                // hand because the unit stands between the number and the tag, as in "90 km/h
                // 1/3".
                line = "POWER " + shown(figure.enginePower, levels[0]) + "   TOP SPEED " +
                       std::to_string(at(figure.forwardSpeedLimit, tuned ? levels[1] : 0)) + " km/h" +
                       (tuned ? levelTag(levels[1]) : "") + "   BRAKES " + shown(figure.brakePower, levels[2]);
            }
            numbers->setText(line);
        }
}

// --- rider skills

void VehicleSelection::openSkill(RiderSkill skill) {
    // Also set before the shop can refuse. While it is true, refreshBars leaves the vehicle's bars
    // alone and refreshUnlockText keeps its line blank.
    characterPanel = true;
    playClick();
    if (!skillShop.open(store(), characterIndex, skill)) return;
    DialoguesHandling(2);
    if (Text* text = upgrade_TextCharacter.get()) text->setText(skillShop.upgrade_TextCharacter);
}

void VehicleSelection::staminaUpgrade() { openSkill(RiderSkill::Stamina); }
void VehicleSelection::healthUpgrade() { openSkill(RiderSkill::Health); }
void VehicleSelection::skillsUpgrade() { openSkill(RiderSkill::Skills); }

// Follows the same order as Buy: the purchase first, because UpgradeCancelCharacter clears the
// selected skill, then the labels from the stored levels, then the closing of the dialog.
void VehicleSelection::buyCharacterSpecs() {
    const SkillOutcome outcome = skillShop.buy(store(), characterIndex);
    if (outcome == SkillOutcome::Raised) celebrate();
    else if (outcome == SkillOutcome::NoMoney) flash(noMoney, 1.0);
    refreshSkillLabels();
    UpgradeCancelCharacter();
    cashSetting();
}

// Goes back to dialog 3 without looking at characterPanel, and moves neither camera nor turntable,
// since openSkill did not move them.
void VehicleSelection::UpgradeCancelCharacter() {
    skillShop.current_selection = -1;
    DialoguesHandling(3);
    refocus = true;
}

void VehicleSelection::refreshSkillLabels() {
    const SettingsStore& s = store();
    const int prices[] = {skillShop.stamina, skillShop.health, skillShop.skills};
    // k serves as label slot, price index and RiderSkill value at once, so the enum has to number
    // stamina, health and skills 0, 1 and 2. Reordering it would put prices beside the wrong
    // skill.
    for (int k = 0; k < 3; ++k)
        setText(character_SpecsPrice, static_cast<size_t>(k),
                priceLabel(SkillUpgradeShop::level(s, characterIndex, static_cast<RiderSkill>(k)), prices[k]));
}

// --- bars

void VehicleSelection::refreshBars() {
    const SettingsStore& s = store();
    // Vehicle bars in the order engine, tyres, brakes; then the rider's stamina, health, skills.
    const UpgradePart order[] = {UpgradePart::Engine, UpgradePart::Tyres, UpgradePart::Brakes};
    // Each bar has its own fill in barFills, while the widgets sit in two lists of three. For k =
    // 4 the skill is number 1, the fill is barFills[4] and the widget slot is 4 % 3 = 1.
    for (int k = 0; k < 6; ++k) {
        std::optional<float> rating;
        if (k < 3) {
            // Only the vehicle half is skipped; the rider's three bars are worked out whichever
            // panel is open.
            if (characterPanel) continue;
            if (const auto* list = parts.ratings(s, current_player, order[k]))
                rating = ratingAtLevel(*list, PartUpgradeShop::level(s, current_player, order[k]));
        } else {
            const auto skill = static_cast<RiderSkill>(k - 3);
            if (const characterUpgrade* found = skillShop.record(characterIndex, skill))
                rating = ratingAtLevel(found->upgrade_percent, SkillUpgradeShop::level(s, characterIndex, skill));
        }
        // Without a rating the bar and its label keep what they last showed, and the stored fill
        // is untouched.
        if (!rating) continue;
        const RatingLook look = ratingLook(*rating);
        // A reference, so the new fill is kept in the member and the next call carries on from it.
        // A copy would start every call from the same value. The label does not glide: it takes
        // its final text at once.
        float& fill = barFills[static_cast<size_t>(k)];
        fill = glideBar(fill, look.bar);
        const auto& images = k < 3 ? bike_specs : character_Images;
        const auto& labels = k < 3 ? bike_specsTxt : character_SpecsPercnt;
        const size_t slot = static_cast<size_t>(k % 3);
        if (slot < images.size())
            if (UiImage* bar = images[slot].get()) bar->setFillAmount(fill);
        setText(labels, slot, look.label);
    }
}

// --- timed unlocks

void VehicleSelection::refreshUnlockText() {
    Text* line = unlockText.get();
    if (!line) return;
    const SettingsStore& s = store();
    const int v = current_player;
    // The range check also guards the index into kFreeAfterDays below. An ownership of nullopt
    // counts as owned, so no promise is shown when the roster is unknown.
    if (characterPanel || v < 1 || v > 3 || !garageTimedUnlocksRun(s) || vehicleOwned(v).value_or(true)) {
        // Blanked rather than left alone, so the countdown of the vehicle shown before does not
        // linger.
        line->setText("");
        return;
    }
    // The difference is in seconds and only full days count: 200,000 s is 2.31 days, so 2. Vehicle
    // 2 then has 14 - 2 = 12 left and reads "FREE IN 12 DAYS".
    const double days = std::floor(calculateTimeDifference(s, engine().clock()) / 86'400.0);
    // Never drops below 1: for vehicle 1 after three days, 1 - 3 = -2 becomes 1, and the line uses
    // the singular "DAY".
    const int left = std::max(1, kFreeAfterDays[v] - static_cast<int>(days));
    line->setText("FREE IN " + std::to_string(left) + (left == 1 ? " DAY" : " DAYS"));
}

// Each name is a string given apart from its member pointer, so renaming a member does not rename
// its entry. The odd spellings are the same on both sides. Working state such as characterPanel,
// barFills and refocus is not listed and starts from the defaults in the class.
KS_REGISTER_COMPONENT(VehicleSelection) {
    type.field("camera", &VehicleSelection::camera)
        .field("sceneCamera", &VehicleSelection::sceneCamera)
        .field("riderView", &VehicleSelection::riderView)
        .field("bikeSelectionPanel", &VehicleSelection::bikeSelectionPanel)
        .field("characterSelectioPanel", &VehicleSelection::characterSelectioPanel)
        .field("upPos", &VehicleSelection::upPos)
        .field("downPos", &VehicleSelection::downPos)
        .field("speed", &VehicleSelection::speed)
        .field("bikeObjects", &VehicleSelection::bikeObjects)
        .field("atvObjects", &VehicleSelection::atvObjects)
        .field("charactersObjects", &VehicleSelection::charactersObjects)
        .field("bikeStand", &VehicleSelection::bikeStand)
        .field("characters", &VehicleSelection::characters)
        .field("characterIndex", &VehicleSelection::characterIndex)
        .field("characterPrice", &VehicleSelection::characterPrice)
        .field("characterName", &VehicleSelection::characterName)
        .field("atv_Quad", &VehicleSelection::atv_Quad)
        .field("bikes", &VehicleSelection::bikes)
        .field("bikeFigures", &VehicleSelection::bikeFigures)
        .field("atvFigures", &VehicleSelection::atvFigures)
        .field("texts", &VehicleSelection::texts)
        .field("btns", &VehicleSelection::btns)
        .field("bike_prices", &VehicleSelection::bike_prices)
        .field("atvQuadBike_prices", &VehicleSelection::atvQuadBike_prices)
        .field("current_player", &VehicleSelection::current_player)
        .field("buy_btn", &VehicleSelection::buy_btn)
        .field("play_btn", &VehicleSelection::play_btn)
        .field("characterSelection_btn", &VehicleSelection::characterSelection_btn)
        .field("characterSelection_buybtn", &VehicleSelection::characterSelection_buybtn)
        .field("NotEnoughCoinPanel", &VehicleSelection::NotEnoughCoinPanel)
        .field("MultiPlayer_OpponentSelection", &VehicleSelection::MultiPlayer_OpponentSelection)
        .field("variantsButton", &VehicleSelection::variantsButton)
        .field("VS_RvPanel", &VehicleSelection::VS_RvPanel)
        .field("partyplayer", &VehicleSelection::partyplayer)
        .field("priceTag", &VehicleSelection::priceTag)
        .field("characterPriceTag", &VehicleSelection::characterPriceTag)
        .field("engine_upgarde", &VehicleSelection::engine_upgarde)
        .field("tyres_upgarde", &VehicleSelection::tyres_upgarde)
        .field("brake_upgrade", &VehicleSelection::brake_upgrade)
        .field("engine_UpgradeATV", &VehicleSelection::engine_UpgradeATV)
        .field("tyres_upgardeATV", &VehicleSelection::tyres_upgardeATV)
        .field("brake_upgradeATV", &VehicleSelection::brake_upgradeATV)
        .field("stamina_Upgrade", &VehicleSelection::stamina_Upgrade)
        .field("health_Upgrade", &VehicleSelection::health_Upgrade)
        .field("skills_Upgrade", &VehicleSelection::skills_Upgrade)
        .field("upgrade_prices", &VehicleSelection::upgrade_prices)
        .field("character_SpecsPrice", &VehicleSelection::character_SpecsPrice)
        .field("bike_specsTxt", &VehicleSelection::bike_specsTxt)
        .field("character_SpecsPercnt", &VehicleSelection::character_SpecsPercnt)
        .field("bike_specs", &VehicleSelection::bike_specs)
        .field("character_Images", &VehicleSelection::character_Images)
        .field("dialogues", &VehicleSelection::dialogues)
        .field("upgrade_text", &VehicleSelection::upgrade_text)
        .field("upgrade_TextCharacter", &VehicleSelection::upgrade_TextCharacter)
        .field("unlockText", &VehicleSelection::unlockText)
        .field("particles", &VehicleSelection::particles)
        .field("congratPanel", &VehicleSelection::congratPanel)
        .field("noMoney", &VehicleSelection::noMoney)
        .op("btnEvent", &VehicleSelection::btnEvent)
        .op("VehicleChange", &VehicleSelection::VehicleChange)
        .op("characterChange", &VehicleSelection::characterChange)
        .op("AfterSelection_multiPlayer", &VehicleSelection::AfterSelection_multiPlayer)
        .op("EngineUpgrade", &VehicleSelection::EngineUpgrade)
        .op("BrakeUpgarde", &VehicleSelection::BrakeUpgarde)
        .op("TyreUpgarde", &VehicleSelection::TyreUpgarde)
        .op("Buy", &VehicleSelection::Buy)
        .op("UpgradeCancel", &VehicleSelection::UpgradeCancel)
        .op("staminaUpgrade", &VehicleSelection::staminaUpgrade)
        .op("healthUpgrade", &VehicleSelection::healthUpgrade)
        .op("skillsUpgrade", &VehicleSelection::skillsUpgrade)
        .op("buyCharacterSpecs", &VehicleSelection::buyCharacterSpecs)
        .op("UpgradeCancelCharacter", &VehicleSelection::UpgradeCancelCharacter)
        .op("LockVS_RVPanel", &VehicleSelection::LockVS_RVPanel)
        .op("ShowVid", &VehicleSelection::ShowVid)
        .op("ShowVidUpgradeFunc", &VehicleSelection::ShowVidUpgradeFunc);
}

}  // namespace ks
