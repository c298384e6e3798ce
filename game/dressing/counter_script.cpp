#include "game/dressing/counter_script.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/foundation/settings_keys.h"

namespace ks {

KS_REGISTER_COMPONENT(CounterScript) { type.field("Timer", &CounterScript::Timer); }

void CounterScript::onCreate() {
    SettingsStore& store = engine().store();
    if (store.hasKey(keys::sysTime)) return;
    // The 64-bit form holds the instant as UTC ticks, so the stamp names the same moment in any
    // time zone; the local clock's offset is not written into it.
    store.setString(keys::sysTime, toBinaryText(engine().clock().utcNow()));
}

}  // namespace ks
