#pragma once
// UIManager: the bag of HUD and result-panel references of a gameplay scene. It holds references
// only; the race logic writes the texts and shows the panels.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class UIManager : public Component {
public:
    // --- race position, result place lines, level number, laps
    Ref<SceneObject> position_text, p1txt, p2txt, p3txt, leveltxt, initleveltxt, lap_text;
    Ref<SceneObject> lapUI;
    // --- race clock and result figures
    Ref<SceneObject> time_text, cash_text, fail_cash_text, complete_level_text, fail_level_text;
    // --- notices
    Ref<SceneObject> NotEnoughCoins, wrong_direction;
    // --- result panels and their position rows
    Ref<SceneObject> LevelComplete, LevelFail, LevelComplete1, LevelFail1, complete_positions, fail_positions;
    // --- driving control canvases and race buttons
    Ref<SceneObject> buttons_control, quadBike_ControlCanvas, atvNosBtn, shieldBtn;
};

}  // namespace ks
