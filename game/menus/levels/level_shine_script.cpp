/*
 * Activates the shines from the first level up to the racing counter, then gives one full
 * strength: the frontier's outside stunt, the stunt counter's in stunt. A static flag lets only
 * the first start of a run do this; later starts change nothing. Presses go through OnClickShine,
 * which changes alpha alone. The two free helpers make the alpha and turning changes and are
 * shared with the first-time highlights.
 */
#include "game/menus/levels/level_shine_script.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/levels/shine_spin.h"

namespace ks {

bool LevelShineScript::once = true;

KS_REGISTER_COMPONENT(LevelShineScript) {
    type.field("shineImages", &LevelShineScript::shineImages)
        .field("shineImgInstance", &LevelShineScript::shineImgInstance)
        .op("OnClickShine", &LevelShineScript::OnClickShine);
}

void setShineAlpha(SceneObject* shine, float alpha) {
    if (!shine) return;
    if (UiImage* image = shine->getComponent<UiImage>()) image->color.a = alpha;
    // A shine drawn from several pieces fades as one through its group.
    if (CanvasGroup* group = shine->getComponent<CanvasGroup>()) group->alpha = alpha;
}

void setShineTurning(SceneObject* shine, bool turning) {
    if (!shine) return;
    if (ShineSpin* spin = shine->getComponent<ShineSpin>()) spin->setEnabled(turning);
}

void LevelShineScript::onStart() {
    if (!once) return;
    once = false;
    const SettingsStore& store = engine().store();
    const int count = static_cast<int>(shineImages.size());
    // std::clamp needs a low bound no greater than the high one; an empty list would give 0 and
    // -1.
    if (count == 0) return;
    // The counters have no upper bound: a career past its last level lights the last shine.
    const int frontier = std::clamp(store.getInt(keys::mode1Level), 0, count - 1);
    for (int index = 0; index <= frontier; ++index) {
        SceneObject* shine = shineImages[static_cast<size_t>(index)].get();
        if (!shine) continue;
        shine->setActive(true);
        setShineTurning(shine, false);
    }
    // The loop has stopped each lit shine, so only the frontier's is set turning again. With 10
    // shines and a counter of 14, that is shine 9.
    if (decodeLevelCareer(store) != LevelCareer::Stunt) {
        SceneObject* shine = shineImages[static_cast<size_t>(frontier)].get();
        setShineTurning(shine, true);
        setShineAlpha(shine, 1);
    } else {
        const int stunt = std::clamp(store.getInt(keys::StuntLevel), 0, count - 1);
        setShineAlpha(shineImages[static_cast<size_t>(stunt)].get(), 1);
    }
}

void LevelShineScript::OnClickShine(int index) {
    // An index outside the list leaves every shine faint.
    for (size_t k = 0; k < shineImages.size(); ++k)
        setShineAlpha(shineImages[k].get(), static_cast<int>(k) == index ? 1.0f : 0.1f);
}

}  // namespace ks
