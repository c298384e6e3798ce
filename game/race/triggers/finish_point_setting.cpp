/*
 * At the start, turns the stored level into a list index and leaves at most that one finish object
 * active.
 */
#include "game/race/triggers/finish_point_setting.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

KS_REGISTER_COMPONENT(FinishPointSetting) {
    type.field("FinishPoint_Loop02Small", &FinishPointSetting::FinishPoint_Loop02Small);
}

// Levels 0 and 1 map to themselves; 2, 7 and -1 all give 2, so the result is never negative and
// the cast in onStart keeps its value.
int FinishPointSetting::entryForLevel(int level) { return level == 0 || level == 1 ? level : 2; }

void FinishPointSetting::onStart() {
    for (const auto& entry : FinishPoint_Loop02Small)
        if (entry) entry->setActive(false);
    const int level = engine().store().getInt(keys::SelectedLevel, 0);
    const size_t shown = static_cast<size_t>(entryForLevel(level));
    // The size test must come first, as it guards the index. With two entries and level 5, index 2
    // fails it and every entry stays hidden.
    if (shown >= FinishPoint_Loop02Small.size() || !FinishPoint_Loop02Small[shown]) {
        Log::warning("FinishPointSetting: no finish object " + std::to_string(shown) + " for level " +
                     std::to_string(level));
        return;
    }
    FinishPoint_Loop02Small[shown]->setActive(true);
}

}  // namespace ks
