/*
 * Draws one level button from the stored career progress and, for the current level, stores it as
 * the selected level after a short delay. onStart makes sure the counters exist, reads the level
 * number from the object's name, finds the child images and then picks a look. The look is kept so
 * the level grid can tell what a press means, and the drawn shine is kept so hovering can be
 * undone.
 */
#include "game/menus/levels/level_lock_unlock.h"

#include <charconv>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_service.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/levels/level_shine_script.h"

namespace ks {

KS_REGISTER_COMPONENT(LevelLockUnlock) {
    type.field("levelNumber", &LevelLockUnlock::levelNumber)
        .field("starsImg", &LevelLockUnlock::starsImg)
        .field("lockImg", &LevelLockUnlock::lockImg)
        .field("rewardVideo", &LevelLockUnlock::rewardVideo)
        .field("shineImg", &LevelLockUnlock::shineImg)
        .field("shineImgInstance", &LevelLockUnlock::shineImgInstance)
        .op("OnPointerEnterEvent", &LevelLockUnlock::OnPointerEnterEvent)
        .op("SetNow", &LevelLockUnlock::SetNow);
}

namespace {

constexpr double kPreselectDelay = 1.5;
constexpr float kCompletedShineStunt = 0.01f;
constexpr float kCompletedShine = 0.1f;

}  // namespace

void LevelLockUnlock::pickUpChildren() {
    SceneObject& button = object();
    const auto childAt = [&](size_t index) -> SceneObject* {
        return index < button.childCount() ? &button.child(index) : nullptr;
    };
    // References already set are kept; the child positions only fill the empty ones, and a missing
    // child leaves its reference empty.
    if (!shineImg) shineImg = childAt(0);
    if (!starsImg) starsImg = childAt(1);
    if (!lockImg) lockImg = childAt(2);
    if (!rewardVideo) rewardVideo = childAt(3);
    if (!shineImgInstance && shineImg) shineImgInstance = shineImg->getComponent<UiImage>();
}

void LevelLockUnlock::setShineAlpha(float alpha) {
    if (UiImage* image = shineImgInstance.get()) image->color.a = alpha;
    // The ks:: is needed because inside the class this method's name hides the free function.
    ks::setShineAlpha(shineImg.get(), alpha);
}

void LevelLockUnlock::onStart() {
    SettingsStore& store = engine().store();
    const std::string kind = store.getString(keys::vehicleSelection);
    ensureCareerCounters(store, kind);

    const std::string& name = object().name();
    int number = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name must be a number from 1 up: 12 gives levelNumber 11, while 12a stops before
    // the end and is refused.
    if (error != std::errc() || end != name.data() + name.size() || number < 1) {
        Log::warning("LevelLockUnlock: level button '" + name + "' is not named by its level number; drawn locked");
        // Far beyond the 20 or 30 levels of a career, so levelLook answers Locked.
        number = 1 << 20;
    }
    levelNumber = number - 1;
    pickUpChildren();

    const LevelCareer career = decodeLevelCareer(store);
    if (career == LevelCareer::None) return;
    // Each grid draws its own career's progress, so the super grid shows the super career's
    // stars rather than the classic one's.
    const int counter = careerCounter(store, career, kind);
    // Stars and a faint shine go on first, and the switch below then overrides them. With a
    // classic counter of 5, levels 0 to 5 pass: 0 to 3 stay completed, 4 becomes the current level
    // at full shine, and 5 loses its stars to the video marker.
    if (counter >= levelNumber) {
        show(starsImg, true);
        show(shineImg, true);
        setShineAlpha(career == LevelCareer::Stunt ? kCompletedShineStunt : kCompletedShine);
    }
    drawnLook = levelLook(career, levelNumber, counter);
    switch (drawnLook) {
        case LevelLook::Completed:
            show(lockImg, false);
            show(rewardVideo, false);
            break;
        case LevelLook::Current:
            show(lockImg, false);
            show(rewardVideo, false);
            show(shineImg, true);
            setShineAlpha(1);
            callLater("SetNow", kPreselectDelay);
            // Keyboard and pad players start on the level they are most likely to play.
            if (Button* pressable = object().getComponent<Button>())
                engine().service<UiService>().navigator().setFocus(pressable);
            break;
        case LevelLook::VideoUnlock:
            show(lockImg, false);
            show(starsImg, false);
            show(rewardVideo, true);
            break;
        case LevelLook::Locked:
            show(lockImg, true);
            show(starsImg, false);
            show(rewardVideo, false);
            break;
    }
    shineDrawn = shineImg && shineImg->activeSelf();
}

void LevelLockUnlock::OnPointerEnterEvent(bool shown) { show(shineImg, shown || shineDrawn); }

void LevelLockUnlock::SetNow() {
    SettingsStore& store = engine().store();
    // ensureCareerCounters creates FirstPlay as 1, so the first visit selects level 0 and moves
    // the flag to 2, and later visits select this level.
    if (store.getInt(keys::FirstPlay) != 1) {
        store.setInt(keys::SelectedLevel, levelNumber);
        return;
    }
    store.setInt(keys::SelectedLevel, 0);
    store.setInt(keys::FirstPlay, 2);
    store.save();
}

}  // namespace ks
