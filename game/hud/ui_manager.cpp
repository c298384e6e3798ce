#include "game/hud/ui_manager.h"

#include "engine/core/registry.h"

namespace ks {

KS_REGISTER_COMPONENT(UIManager) {
    type.field("position_text", &UIManager::position_text)
        .field("p1txt", &UIManager::p1txt)
        .field("p2txt", &UIManager::p2txt)
        .field("p3txt", &UIManager::p3txt)
        .field("leveltxt", &UIManager::leveltxt)
        .field("initleveltxt", &UIManager::initleveltxt)
        .field("lap_text", &UIManager::lap_text)
        .field("lapUI", &UIManager::lapUI)
        .field("time_text", &UIManager::time_text)
        .field("cash_text", &UIManager::cash_text)
        .field("fail_cash_text", &UIManager::fail_cash_text)
        .field("complete_level_text", &UIManager::complete_level_text)
        .field("fail_level_text", &UIManager::fail_level_text)
        .field("NotEnoughCoins", &UIManager::NotEnoughCoins)
        .field("wrong_direction", &UIManager::wrong_direction)
        .field("LevelComplete", &UIManager::LevelComplete)
        .field("LevelFail", &UIManager::LevelFail)
        .field("LevelComplete1", &UIManager::LevelComplete1)
        .field("LevelFail1", &UIManager::LevelFail1)
        .field("complete_positions", &UIManager::complete_positions)
        .field("fail_positions", &UIManager::fail_positions)
        .field("buttons_control", &UIManager::buttons_control)
        .field("quadBike_ControlCanvas", &UIManager::quadBike_ControlCanvas)
        .field("atvNosBtn", &UIManager::atvNosBtn)
        .field("shieldBtn", &UIManager::shieldBtn);
}

}  // namespace ks
