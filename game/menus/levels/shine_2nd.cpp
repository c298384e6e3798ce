/*
 * Shows a soft, still highlight at start while the shown career's first-time flag equals 1. It
 * copies both stored flags into its fields, picks the one for the career and returns early on any
 * other value. Nothing here schedules SetIt; it runs when called through its registered op.
 */
#include "game/menus/levels/shine_2nd.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/levels/level_shine_script.h"

namespace ks {

KS_REGISTER_COMPONENT(Shine_2nd) {
    type.field("shineImage", &Shine_2nd::shineImage)
        .field("shineFirstClassicMode", &Shine_2nd::shineFirstClassicMode)
        .field("shineFirstStuntMode", &Shine_2nd::shineFirstStuntMode)
        .op("SetIt", &Shine_2nd::SetIt);
}

void Shine_2nd::onStart() {
    const SettingsStore& store = engine().store();
    shineFirstClassicMode = store.getInt(keys::FFFF);
    shineFirstStuntMode = store.getInt(keys::ShineFirstStuntMode);
    const bool stunt = decodeLevelCareer(store) == LevelCareer::Stunt;
    // Only exactly 1 passes: 0 and 2 both leave the highlight as the scene set it.
    if (!(stunt ? shineFirstStuntMode == 1 : shineFirstClassicMode == 1)) return;
    SceneObject* shine = shineImage ? shineImage.get() : &object();
    shine->setActive(true);
    setShineTurning(shine, false);
    setShineAlpha(shine, 0.3f);
}

void Shine_2nd::SetIt() {
    SettingsStore& store = engine().store();
    store.setInt(keys::FFFF, 2);
    store.save();
}

}  // namespace ks
