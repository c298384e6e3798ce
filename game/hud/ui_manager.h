#pragma once
// UIManager: the bag of HUD and result-panel references of a gameplay scene. It holds references
// only; the race logic and the HUD controller write the texts and show the panels.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;
class Button;

class UIManager : public Component {
public:
    // --- race position, result place lines, level number, laps
    Ref<SceneObject> position_text, p1txt, p2txt, p3txt, leveltxt, initleveltxt, lap_text;
    Ref<SceneObject> lapUI;
    // --- race clock and result figures
    Ref<SceneObject> time_text, cash_text, MultiPlayer_cash_text, fail_cash_text, complete_level_text,
        fail_level_text, Coin_WinLose_Panel, Opponent_Name_multiPlayer;
    // --- multiplayer portraits and names
    Ref<SceneObject> Opponent_Image, Player_Image;
    std::vector<std::string> Opponent_Names_GP;
    std::vector<Ref<SceneObject>> OpponentImages;
    // --- notices
    Ref<SceneObject> NotEnoughCoins, wrong_direction;
    // --- result panels and their position rows
    Ref<SceneObject> LevelComplete, LevelFail, LevelComplete1, LevelFail1, LevelComplete_MultiPlayer,
        LevelFail_MultiPlayer, MultiPlayer_Win_loose, complete_positions, fail_positions;
    // --- the pause panel's control-scheme buttons
    Ref<SceneObject> tiltBtn, simpleBtn;
    // --- driving control canvases: bike buttons, ATV buttons, tilt, ATV tilt, bike tilt
    Ref<SceneObject> buttons_control, quadBike_ControlCanvas, tilt_control, tiltQuadBikeControls,
        tiltSimpleBikeControls;
    // --- free mode and missions
    Ref<SceneObject> freeMode_PanelUI, fadeInOut, missionObjectiveBox, missionNo, missionInstruction;
    Ref<Button> okMissionBtn;
    std::vector<Ref<SceneObject>> missionUI;
    std::vector<std::string> missonObjectivesTxt;
    Ref<SceneObject> failPanel, txtToShowCollectedItem, completePanel, completePanelText, firstFinishLastMission;
    // --- race buttons, pickups and transport
    Ref<SceneObject> atvNosBtn, shieldBtn, coinAnim, coinstxtValue, transportAreaUI;
};

}  // namespace ks
