/*
 * Registers UIManager with the engine's component registry, tying a text name to each listed
 * member so that its widget references can be reached by name. It holds no race or panel logic.
 * The HUD controller looks the component up on its own scene object and takes from it, for
 * instance, the cash texts it rewrites after a doubled reward and the panel shown when a
 * multiplayer retry can't be paid. Those lookups allow for the component being absent.
 */
#include "game/hud/ui_manager.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"

namespace ks {

// The text and the member pointer in a row are independent, so the compiler can't notice when they
// disagree. Pairing "p1txt" with the p2txt member would still build if both have the same type,
// and the two widgets would be mixed up; near twins such as LevelComplete and LevelComplete1 need
// the same care. Renaming a member alone is caught by the compiler, but changing the text is not:
// data that uses the old name would no longer match. That includes odd spellings such as
// "missonObjectivesTxt".
KS_REGISTER_COMPONENT(UIManager) {
    // All the rows form one chained expression, so a new field goes before the final semicolon.
    type
        .field("position_text", &UIManager::position_text)
        .field("p1txt", &UIManager::p1txt)
        .field("p2txt", &UIManager::p2txt)
        .field("p3txt", &UIManager::p3txt)
        .field("leveltxt", &UIManager::leveltxt)
        .field("initleveltxt", &UIManager::initleveltxt)
        .field("lap_text", &UIManager::lap_text)
        .field("lapUI", &UIManager::lapUI)
        .field("time_text", &UIManager::time_text)
        .field("cash_text", &UIManager::cash_text)
        .field("MultiPlayer_cash_text", &UIManager::MultiPlayer_cash_text)
        .field("fail_cash_text", &UIManager::fail_cash_text)
        .field("complete_level_text", &UIManager::complete_level_text)
        .field("fail_level_text", &UIManager::fail_level_text)
        .field("Coin_WinLose_Panel", &UIManager::Coin_WinLose_Panel)
        .field("Opponent_Name_multiPlayer", &UIManager::Opponent_Name_multiPlayer)
        .field("Opponent_Image", &UIManager::Opponent_Image)
        .field("Player_Image", &UIManager::Player_Image)
        .field("Opponent_Names_GP", &UIManager::Opponent_Names_GP)
        .field("OpponentImages", &UIManager::OpponentImages)
        .field("NotEnoughCoins", &UIManager::NotEnoughCoins)
        .field("wrong_direction", &UIManager::wrong_direction)
        .field("LevelComplete", &UIManager::LevelComplete)
        .field("LevelFail", &UIManager::LevelFail)
        .field("LevelComplete1", &UIManager::LevelComplete1)
        .field("LevelFail1", &UIManager::LevelFail1)
        .field("LevelComplete_MultiPlayer", &UIManager::LevelComplete_MultiPlayer)
        .field("LevelFail_MultiPlayer", &UIManager::LevelFail_MultiPlayer)
        .field("MultiPlayer_Win_loose", &UIManager::MultiPlayer_Win_loose)
        .field("complete_positions", &UIManager::complete_positions)
        .field("fail_positions", &UIManager::fail_positions)
        .field("tiltBtn", &UIManager::tiltBtn)
        .field("simpleBtn", &UIManager::simpleBtn)
        .field("buttons_control", &UIManager::buttons_control)
        .field("quadBike_ControlCanvas", &UIManager::quadBike_ControlCanvas)
        .field("tilt_control", &UIManager::tilt_control)
        .field("tiltQuadBikeControls", &UIManager::tiltQuadBikeControls)
        .field("tiltSimpleBikeControls", &UIManager::tiltSimpleBikeControls)
        .field("freeMode_PanelUI", &UIManager::freeMode_PanelUI)
        .field("fadeInOut", &UIManager::fadeInOut)
        .field("missionObjectiveBox", &UIManager::missionObjectiveBox)
        .field("missionNo", &UIManager::missionNo)
        .field("missionInstruction", &UIManager::missionInstruction)
        .field("okMissionBtn", &UIManager::okMissionBtn)
        .field("missionUI", &UIManager::missionUI)
        .field("missonObjectivesTxt", &UIManager::missonObjectivesTxt)
        .field("failPanel", &UIManager::failPanel)
        .field("txtToShowCollectedItem", &UIManager::txtToShowCollectedItem)
        .field("completePanel", &UIManager::completePanel)
        .field("completePanelText", &UIManager::completePanelText)
        .field("firstFinishLastMission", &UIManager::firstFinishLastMission)
        .field("atvNosBtn", &UIManager::atvNosBtn)
        .field("shieldBtn", &UIManager::shieldBtn)
        .field("coinAnim", &UIManager::coinAnim)
        .field("coinstxtValue", &UIManager::coinstxtValue)
        .field("transportAreaUI", &UIManager::transportAreaUI);
}

}  // namespace ks
