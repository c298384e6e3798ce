/*
 * Adds scaled frame time to game_timer while a race manager exists with start_timer set, and shows
 * it in the HUD text looked up at start.
 */
#include "game/race/time_manager.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/registry.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_manager.h"
#include "game/race/race_hud.h"
#include "game/race/race_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(TimeManager) {
    type.field("game_timer", &TimeManager::game_timer).field("time_text", &TimeManager::time_text);
}

std::string TimeManager::clockText(int wholeSeconds) {
    if (wholeSeconds < 0) wholeSeconds = 0;
    // 67 gives 1 and 7, so "01:07"; minutes never roll over into hours.
    return formatNumber(wholeSeconds / 60, "00") + ":" + formatNumber(wholeSeconds % 60, "00");
}

void TimeManager::onStart() {
    if (!time_text)
        if (UIManager* ui = raceHudReferences(engine())) time_text = ui->time_text;
    setHudText(time_text.get(), clockText(0));
}

void TimeManager::onFrame() {
    RaceManager* race = RaceManager::Instance.get();
    if (!race || !race->start_timer) return;
    // Read before this frame's delta is added, so minutes, seconds and the text all show the same
    // whole second.
    const int s = static_cast<int>(std::trunc(game_timer));
    minutes = static_cast<float>(s / 60);
    seconds = static_cast<float>(s % 60);
    game_timer += static_cast<float>(engine().time().deltaTime());
    setHudText(time_text.get(), clockText(s));
}

}  // namespace ks
