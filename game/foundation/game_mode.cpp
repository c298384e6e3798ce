#include "game/foundation/game_mode.h"

#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

GameMode decodeGameMode(int stunt, int free, int super, int multiplayer) {
    // The order matters: stunt with multiplayer set is not stunt and falls through to free ride.
    if (stunt == 1 && multiplayer == 0) return GameMode::Stunt;
    if (stunt != 1 && free != 1 && super != 1 && multiplayer == 0) return GameMode::Classic;
    if (stunt != 1 && free != 1 && super == 1 && multiplayer == 0) return GameMode::Super;
    if (stunt != 1 && free != 1 && super == 0 && multiplayer == 1) return GameMode::Multiplayer;
    return GameMode::FreeRide;
}

GameMode decodeGameMode(const SettingsStore& store) {
    return decodeGameMode(store.getInt(keys::StuntMode), store.getInt(keys::FreeMode), store.getInt(keys::SuperMode),
                          store.getInt(keys::MultiplayerMode));
}

SceneMode decodeSceneMode(const SettingsStore& store) {
    SceneMode scene;
    scene.mode = decodeGameMode(store);
    scene.knockout = scene.rankedRace() && store.getInt(keys::currentMode) == 2;
    return scene;
}

bool adventureChosen(const SettingsStore& store) { return store.getInt(keys::AdvetureMode) == 1; }

SceneMode SceneGameMode::current() {
    if (!decoded) decoded = decodeSceneMode(engine.store());
    return *decoded;
}

SceneMode sceneMode(Engine& engine) { return engine.service<SceneGameMode>().current(); }

const char* gameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Stunt: return "Stunt";
        case GameMode::Classic: return "Classic";
        case GameMode::Super: return "Super";
        case GameMode::Multiplayer: return "Multiplayer";
        case GameMode::FreeRide: return "FreeRide";
    }
    return "Unknown";
}

}  // namespace ks
