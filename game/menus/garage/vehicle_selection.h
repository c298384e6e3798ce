#pragma once
// VehicleSelection: the garage ("VehicleSelection" with the simple roster, "Super
// VehicleSelection" with the super one). The vehicles of the chosen kind stand one at a time on a
// lit turntable; the player browses them, buys them, upgrades their engine, tyres and brakes,
// glides over to the rider showroom to pick, buy and train a rider, and starts the chosen mode.
// Before a race against one opponent "play" opens the opponent roulette instead.
//
// Ownership is read and written under one roster's keys for the whole screen (classic racing
// also counts a vehicle owned through the super key), so what shows as owned is what a purchase
// marks. "play" stores only owned vehicles and riders.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "game/menus/garage/part_upgrade_shop.h"
#include "game/menus/garage/skill_upgrade_shop.h"
#include "game/menus/garage/timed_unlocks.h"

namespace ks {

class Camera;
class CameraMove;
class Text;
class UiImage;

// One rider of the roster: the display object and the price in coins.
struct characterEntry {
    Ref<SceneObject> charS;
    float price = 0;
    std::string name;
};

// The race's tables of one vehicle (levels 0..3), shown beside the bars as the numbers they are.
struct VehicleFigures {
    std::string name;
    std::vector<float> enginePower, forwardSpeedLimit, brakePower;
};

class VehicleSelection : public Component {
public:
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;
    void onDestroy() override;

    // "buy", "characterSelection", "buyCharacter", "backBikePanel", "play", "back", "variants".
    void btnEvent(const std::string& name);
    // Shows the vehicle `step` places on (-1, +1; 0 shows the current one again), wrapping.
    void VehicleChange(int step);
    void characterChange(int step);
    void cashSetting();
    // The roulette's play button: the race through the loading scene.
    void AfterSelection_multiPlayer();

    // --- upgrades of the shown vehicle and rider
    void EngineUpgrade();
    void BrakeUpgarde();
    void TyreUpgarde();
    void Buy();
    void UpgradeCancel();
    void staminaUpgrade();
    void healthUpgrade();
    void skillsUpgrade();
    void buyCharacterSpecs();
    void UpgradeCancelCharacter();
    void DialoguesHandling(int k);

    // --- rewarded videos
    static constexpr int kFreeCoins = 3000;
    void LockVS_RVPanel(bool open);
    void ShowVid();
    void GiveReward();
    // Pays the open confirmation's upgrade with a watched video (its price check still holds).
    void ShowVidUpgradeFunc();

    // True when vehicle i of the shown kind counts as owned for the stored mode; nullopt when the
    // flags name no roster (the buttons are then left as they are).
    std::optional<bool> vehicleOwned(int vehicle) const;
    bool riderOwned(int rider) const;
    // The price of vehicle i of the shown kind, nullopt when its list has no entry for it.
    std::optional<int> vehiclePrice(int vehicle) const;
    int vehicleCount() const;
    bool quadBike() const;

    // --- scene
    Ref<CameraMove> camera;
    Ref<Camera> sceneCamera;
    Ref<SceneObject> riderView;
    Ref<SceneObject> bikeSelectionPanel, characterSelectioPanel;
    Vec3 upPos{0, 0, 0}, downPos{0, 0, 0};
    float speed = 4;
    Ref<SceneObject> bikeObjects, atvObjects, charactersObjects, bikeStand;
    std::vector<characterEntry> characters;
    int characterIndex = 0;
    Ref<Text> characterPrice, characterName;
    std::vector<Ref<SceneObject>> atv_Quad, bikes;
    std::vector<VehicleFigures> bikeFigures, atvFigures;
    // 0 the coin balance, 1 the shown vehicle's price, 2 its name, 3 its status, 4 its numbers.
    std::vector<Ref<Text>> texts;
    // 0 select (play), 1 buy, 2 shown exactly with the buy button.
    std::vector<Ref<SceneObject>> btns;
    std::vector<int> bike_prices, atvQuadBike_prices;
    int current_player = 0;
    Ref<SceneObject> buy_btn, play_btn, characterSelection_btn, characterSelection_buybtn;
    Ref<SceneObject> NotEnoughCoinPanel, MultiPlayer_OpponentSelection, variantsButton, VS_RvPanel;
    Ref<SceneObject> partyplayer;
    // The price tags, shown only for what is still for sale.
    Ref<SceneObject> priceTag, characterPriceTag;

    // --- upgrades
    std::vector<BikeUpgrade> engine_upgarde, tyres_upgarde, brake_upgrade;
    std::vector<ATVQuadBikeUpgrade> engine_UpgradeATV, tyres_upgardeATV, brake_upgradeATV;
    std::vector<characterUpgrade> stamina_Upgrade, health_Upgrade, skills_Upgrade;
    // Price labels (engine, tyres, brakes / stamina, health, skills), bars and percentages.
    std::vector<Ref<Text>> upgrade_prices, character_SpecsPrice, bike_specsTxt, character_SpecsPercnt;
    std::vector<Ref<UiImage>> bike_specs, character_Images;
    // 0 none, 1 part confirmation, 2 skill confirmation, 3 rider panel idle.
    std::vector<Ref<SceneObject>> dialogues;
    Ref<Text> upgrade_text, upgrade_TextCharacter, unlockText;
    Ref<SceneObject> particles, congratPanel, noMoney;

    bool characterPanel = false;

    static Ref<VehicleSelection> Instance;

private:
    SettingsStore& store() const;
    std::vector<Ref<SceneObject>>& shownList();
    const std::vector<VehicleFigures>& shownFigures() const;
    void offAllVehicles();
    void offAllCharacters();
    void refreshVehicleButtons();
    void refreshUpgradeLabels();
    void refreshSkillLabels();
    void refreshUnlockText();
    void refreshBars();
    void openPart(UpgradePart part);
    void openSkill(RiderSkill skill);
    void celebrate();
    void flash(const Ref<SceneObject>& notice, double forSeconds);
    void play();
    void buyVehicle();
    void buyCharacter();
    void openRiders(bool open);
    void browseByKeys();
    void focusMainButton();
    Routine hideLater(Ref<SceneObject> notice, double seconds);

    PartUpgradeShop parts;
    SkillUpgradeShop skillShop;
    TimedUnlocks timedUnlocks;
    std::vector<float> barFills = std::vector<float>(6, 0.0f);
    bool leaving = false;
    bool refocus = false;
};

}  // namespace ks

KS_RECORD(ks::characterEntry) {
    r.field("charS", &ks::characterEntry::charS).field("price", &ks::characterEntry::price).field("name", &ks::characterEntry::name);
}

KS_RECORD(ks::VehicleFigures) {
    r.field("name", &ks::VehicleFigures::name)
        .field("enginePower", &ks::VehicleFigures::enginePower)
        .field("forwardSpeedLimit", &ks::VehicleFigures::forwardSpeedLimit)
        .field("brakePower", &ks::VehicleFigures::brakePower);
}
