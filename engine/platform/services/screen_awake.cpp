#include "engine/platform/services/screen_awake.h"

#include <SDL2/SDL.h>

namespace ks {

void ScreenAwake::keepAwake(bool value) {
    awake = value;
    apply(value);
}

void SdlScreenAwake::apply(bool value) {
    // SDL keeps the screen awake by default while its video runs; without video these change nothing.
    if (value) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

ScreenAwake& screenAwake(Engine& engine) {
    if (ScreenAwake* installed = engine.findService<ScreenAwake>()) return *installed;
    if (engine.headless()) return engine.installService<ScreenAwake>(std::make_unique<RecordingScreenAwake>(engine));
    return engine.installService<ScreenAwake>(std::make_unique<SdlScreenAwake>(engine));
}

}  // namespace ks
