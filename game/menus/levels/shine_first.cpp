/*
 * Shows the full-strength highlight at start while the shown career's first-time flag is 1, then
 * schedules the write that ends this state. SetIt stores 2 and saves, so the next start finds the
 * flag changed and leaves early.
 */
#include "game/menus/levels/shine_first.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/levels/level_shine_script.h"

namespace ks {

KS_REGISTER_COMPONENT(Shine_First) {
    type.field("shineImage", &Shine_First::shineImage)
        .field("shineFirstClassicMode", &Shine_First::shineFirstClassicMode)
        .field("shineFirstStuntMode", &Shine_First::shineFirstStuntMode)
        .op("SetIt", &Shine_First::SetIt)
        .op("SetItStuntode", &Shine_First::SetItStuntode);
}

namespace {

constexpr double kFirstShineSeconds = 2.0;

}  // namespace

void Shine_First::onStart() {
    const SettingsStore& store = engine().store();
    shineFirstClassicMode = store.getInt(keys::FFFF);
    shineFirstStuntMode = store.getInt(keys::ShineFirstStuntMode);
    const bool stunt = decodeLevelCareer(store) == LevelCareer::Stunt;
    SceneObject* shine = shineImage ? shineImage.get() : &object();
    const bool firstTime = stunt ? shineFirstStuntMode == 1 : shineFirstClassicMode == 1;
    if (!firstTime) return;
    shine->setActive(true);
    setShineAlpha(shine, 1);
    // Racing leaves the turning as the scene set it; only stunt switches it on.
    if (stunt) setShineTurning(shine, true);
    // The delayed call finds its method by text, so renaming SetIt means changing this string as
    // well.
    callLater("SetIt", kFirstShineSeconds);
}

void Shine_First::SetIt() {
    SettingsStore& store = engine().store();
    // The career is read again here, so the flag written is that of the career stored when the
    // delay ends.
    store.setInt(decodeLevelCareer(store) == LevelCareer::Stunt ? keys::ShineFirstStuntMode : keys::FFFF, 2);
    store.save();
}

void Shine_First::SetItStuntode() { SetIt(); }

}  // namespace ks
