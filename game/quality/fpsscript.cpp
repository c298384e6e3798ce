/*
 * Asks the screen for 60 frames a second the first time the component is enabled, then writes the
 * rate of each single frame, unsmoothed, to an optional label.
 */
#include "game/quality/fpsscript.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"

namespace ks {

void fpsscript::onEnable() {
    if (capped) return;
    capped = true;
    engine().service<Screen>().setTargetFrameRate(60);
}

void fpsscript::onFrame() {
    Text* label = mytext.get();
    const double frameTime = engine().time().unscaledDeltaTime();
    // A frame without elapsed time is skipped to avoid dividing by zero; 0.0167 seconds gives 59.9
    // and shows as 60.
    if (!label || frameTime <= 0) return;
    label->setText(std::to_string(static_cast<int>(std::lround(1.0 / frameTime))));
}

KS_REGISTER_COMPONENT(fpsscript) { type.field("mytext", &fpsscript::mytext); }

}  // namespace ks
