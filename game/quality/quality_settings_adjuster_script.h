#pragma once
// QualitySettingsAdjusterScript: on a small device, steps the rendering resolution down (four
// steps, each a share of the starting resolution) when the frame rate stays below 5 for 5
// seconds of play, and runs physics at about 30 steps a second. Larger devices drop it at once.
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class Text;

class QualitySettingsAdjusterScript : public Component {
public:
    enum class SceneType { Mainmenu = 0, Gameplay = 1 };
    static constexpr int FPS_BOX_WIDTH = 420;
    static constexpr int FPS_BOX_HEIGHT = 64;

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

    // One step down from the starting resolution.
    void AdjustResolution();
    // Closes the measuring interval: its average becomes the current frame rate.
    void StartNewInterval();
    void ResetTimeLeft();
    void UseOptimalResolution();
    void UseOriginalResolution();
    void QualityChange();
    // The frame-rate line of the corner box (frame rate, step, starting and current size).
    std::string ShowFpsInCorner() const;

    SceneType thisSceneType = SceneType::Gameplay;
    float currentFrameRate = 0;
    float timerForFPS_Low = 5;
    float updateRate = 1;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    int counter = 0;
    float timer = 0;
    float screenWidth = 0;
    float screenHeight = 0;
    // The corner box and its text: shown with the frame-rate line only when "ShowFpsInCorner" is 1.
    Ref<SceneObject> fpsBox;
    Ref<Text> fpsText;

private:
    // Set when the component is leaving (a large device) so its enable step never runs.
    bool leaving = false;
    bool physicsStepSet = false;
    bool drawFpsBox = false;
};

}  // namespace ks

KS_ENUM(ks::QualitySettingsAdjusterScript::SceneType, {ks::QualitySettingsAdjusterScript::SceneType::Mainmenu, "Mainmenu"},
        {ks::QualitySettingsAdjusterScript::SceneType::Gameplay, "Gameplay"});
