/*
 * Measures the frame rate over short intervals and, when it is too low for long enough, lowers the
 * resolution one step at a time. Creation records the starting size, each frame feeds the running
 * sums, and a closed interval publishes an average that the slow-play timer then tests. The steps
 * are computed from the starting size, so they do not compound. Other methods apply sizes kept in
 * the settings store and reset the step counter.
 */
#include "game/quality/quality_settings_adjuster_script.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/platform/device.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "game/foundation/settings_keys.h"
#include "game/quality/resolution_steps.h"

namespace ks {

namespace {

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

void QualitySettingsAdjusterScript::onCreate() {
    if (engine().service<Device>().systemMemoryMegabytes() > kSmallDeviceMegabytes) {
        // The flag makes the later callbacks return early, so a component on its way out changes
        // neither the physics step nor the resolution.
        leaving = true;
        object().destroy();
        return;
    }
    Screen& screen = engine().service<Screen>();
    screen.setFullScreen(true);
    // These two assignments replace whatever the registered fields held before, so from here on
    // the scene counts as gameplay and the limit is 5 seconds.
    thisSceneType = SceneType::Gameplay;
    timerForFPS_Low = 5;
    // Read after the switch to full screen; this size is the base for the later steps and is not
    // updated when the resolution drops.
    screenWidth = static_cast<float>(screen.width());
    screenHeight = static_cast<float>(screen.height());
    ResetTimeLeft();
    drawFpsBox = engine().store().getInt(keys::ShowFpsInCorner, 0) == 1;
    if (fpsBox) fpsBox->setActive(drawFpsBox);
    // Filled at once: a scene that opens paused measures nothing until it runs.
    if (Text* line = drawFpsBox ? fpsText.get() : nullptr) line->setText(ShowFpsInCorner());
}

void QualitySettingsAdjusterScript::onEnable() {
    if (leaving || physicsStepSet) return;
    physicsStepSet = true;
    // 0.0334 seconds a step makes about 29.9 physics steps a second.
    engine().time().setFixedStep(0.0334);
}

void QualitySettingsAdjusterScript::onFrame() {
    if (leaving) return;
    const double frameTime = engine().time().deltaTime();
    // A paused frame has no time: it says nothing about the frame rate (and would divide 0 by 0).
    if (frameTime <= 0) return;
    timeleft -= static_cast<float>(frameTime);
    // Dividing the time scale by the scaled frame time gives the real rate: at half speed a real
    // 20 ms frame counts as 10 ms, and 0.5 / 0.01 is 50.
    accum += static_cast<float>(engine().time().timeScale() / frameTime);
    ++frames;
    if (timeleft <= 0) {
        StartNewInterval();
        if (Text* line = drawFpsBox ? fpsText.get() : nullptr) line->setText(ShowFpsInCorner());
    }

    // The rate tested is that of the last closed interval, and it starts at 0, so frames before
    // the first interval closes count as slow.
    if (thisSceneType != SceneType::Gameplay || currentFrameRate >= 5) return;
    // Slow time adds up in game seconds. A faster interval pauses the timer without resetting it,
    // so 3 slow seconds and 2 later ones make a step.
    timer += static_cast<float>(frameTime);
    if (timer >= timerForFPS_Low) {
        timer = 0;
        if (counter < 4) AdjustResolution();
    }
}

void QualitySettingsAdjusterScript::StartNewInterval() {
    // This is the mean of the per-frame rates, not frames over time: one frame at 10 and one at 30
    // give 20. An interval without frames gives 0.
    currentFrameRate = frames > 0 ? accum / static_cast<float>(frames) : 0;
    accum = 0;
    frames = 0;
    ResetTimeLeft();
}

// The rate is in intervals per second, so 2 gives half a second; zero or a negative value falls
// back to one second.
void QualitySettingsAdjusterScript::ResetTimeLeft() { timeleft = updateRate > 0 ? 1 / updateRate : 1; }

void QualitySettingsAdjusterScript::AdjustResolution() {
    const int percent = adjusterStepPercent(counter);
    // A share of 0 means there is no step for this counter value; the resolution and the counter
    // stay as they are.
    if (percent == 0) return;
    const PixelSize start{static_cast<int>(screenWidth), static_cast<int>(screenHeight)};
    const PixelSize size = scaledResolution(start, percent);
    Screen& screen = engine().service<Screen>();
    Log::info("QualitySettingsAdjusterScript: frame rate " + std::to_string(static_cast<int>(currentFrameRate)) +
              " below 5; resolution " + sizeText(screen.width(), screen.height()) + " -> " +
              sizeText(size.width, size.height) + " (step " + std::to_string(counter + 1) + ")");
    screen.setResolution(size.width, size.height, false);
    // Raised after the change, so the counter holds the number of steps taken and selects the next
    // share.
    ++counter;
}

void QualitySettingsAdjusterScript::UseOptimalResolution() {
    SettingsStore& store = engine().store();
    // The width key stands for the whole stored size; without it the resolution is left alone.
    if (!store.hasKey(keys::ScreenResolutionWidth)) return;
    // At 100 percent the stored size still passes through the same scaling function as the steps.
    const PixelSize size = scaledResolution(
        {store.getInt(keys::ScreenResolutionWidth), store.getInt(keys::ScreenResolutionHeight)}, 100);
    engine().service<Screen>().setResolution(size.width, size.height, false);
}

void QualitySettingsAdjusterScript::UseOriginalResolution() {
    SettingsStore& store = engine().store();
    if (!store.hasKey(keys::GotOriginals)) return;
    const PixelSize size = scaledResolution(
        {store.getInt(keys::OriginalResolutionWidth), store.getInt(keys::OriginalResolutionHeight)}, 100);
    Screen& screen = engine().service<Screen>();
    // The current full-screen state is kept here, whereas the steps and the optimal size switch to
    // windowed.
    screen.setResolution(size.width, size.height, screen.fullScreen());
}

// Gives the component its steps back. If an original size is on record, it is applied first and
// the stored width is deleted, so UseOptimalResolution does nothing until a width is stored again.
// The starting size from creation stays the base for new steps.
void QualitySettingsAdjusterScript::QualityChange() {
    SettingsStore& store = engine().store();
    if (store.hasKey(keys::GotOriginals)) {
        UseOriginalResolution();
        store.deleteKey(keys::ScreenResolutionWidth);
        store.deleteKey(keys::ScreenResolutionCounter);
    }
    counter = 0;
    timer = 0;
}

// Before any step, a 1280x720 screen at 60 frames reads "60 :  Level 0 : (1280x720) : 1280x720";
// after a step only the last size shrinks, while the one in brackets stays.
std::string QualitySettingsAdjusterScript::ShowFpsInCorner() const {
    const Screen& screen = engine().service<Screen>();
    return std::to_string(static_cast<int>(std::lround(currentFrameRate))) + " :  Level " + std::to_string(counter) +
           " : (" + sizeText(static_cast<int>(screenWidth), static_cast<int>(screenHeight)) + ") : " +
           sizeText(screen.width(), screen.height());
}

KS_REGISTER_COMPONENT(QualitySettingsAdjusterScript) {
    type.field("thisSceneType", &QualitySettingsAdjusterScript::thisSceneType)
        .field("timerForFPS_Low", &QualitySettingsAdjusterScript::timerForFPS_Low)
        .field("updateRate", &QualitySettingsAdjusterScript::updateRate)
        .field("fpsBox", &QualitySettingsAdjusterScript::fpsBox)
        .field("fpsText", &QualitySettingsAdjusterScript::fpsText)
        .op("AdjustResolution", &QualitySettingsAdjusterScript::AdjustResolution)
        .op("StartNewInterval", &QualitySettingsAdjusterScript::StartNewInterval)
        .op("ResetTimeLeft", &QualitySettingsAdjusterScript::ResetTimeLeft)
        .op("UseOptimalResolution", &QualitySettingsAdjusterScript::UseOptimalResolution)
        .op("UseOriginalResolution", &QualitySettingsAdjusterScript::UseOriginalResolution)
        .op("QualityChange", &QualitySettingsAdjusterScript::QualityChange);
}

}  // namespace ks
