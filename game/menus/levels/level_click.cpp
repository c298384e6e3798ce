/*
 * Plays the level menus' click, staying silent when no audio manager exists.
 */
#include "game/menus/levels/level_click.h"

#include "game/foundation/audio_manager_my.h"

namespace ks {

void playLevelClick() {
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->playSound("click");
}

}  // namespace ks
