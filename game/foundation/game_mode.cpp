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

GarageRoster decodeGarageRoster(int stunt, int free, int super, int multiplayer, int superRosterPicked) {
    const int others = int(stunt == 1) + int(free == 1) + int(multiplayer == 1);
    if (super == 1) return others == 0 ? GarageRoster::Super : GarageRoster::None;
    if (others > 1) return GarageRoster::None;
    if (multiplayer == 1 && superRosterPicked == 1) return GarageRoster::Super;
    return GarageRoster::Simple;
}

GarageRoster decodeGarageRoster(const SettingsStore& store) {
    return decodeGarageRoster(store.getInt(keys::StuntMode), store.getInt(keys::FreeMode), store.getInt(keys::SuperMode),
                              store.getInt(keys::MultiplayerMode), store.getInt(keys::MultiPlayerChar));
}

bool garageTimedUnlocksRun(const SettingsStore& store) {
    return store.getInt(keys::StuntMode) != 1 && store.getInt(keys::FreeMode) != 1 && store.getInt(keys::SuperMode) != 1;
}

bool garageOwnsUnderEitherRoster(const SettingsStore& store) {
    return store.getInt(keys::StuntMode) == 0 && store.getInt(keys::FreeMode) == 0 && store.getInt(keys::SuperMode) == 0 &&
           store.getInt(keys::MultiplayerMode) == 0;
}

GaragePlay decodeGaragePlay(int stunt, int free, int adventure, int super, int multiplayer) {
    const int flags[] = {stunt, free, adventure, super, multiplayer};
    int set = -1;
    for (int k = 0; k < 5; ++k) {
        if (flags[k] == 0) continue;
        if (flags[k] != 1 || set >= 0) return GaragePlay::None;
        set = k;
    }
    constexpr GaragePlay alone[] = {GaragePlay::Stunt, GaragePlay::FreeRide, GaragePlay::Adventure, GaragePlay::Super,
                                    GaragePlay::Multiplayer};
    return set < 0 ? GaragePlay::Classic : alone[set];
}

GaragePlay decodeGaragePlay(const SettingsStore& store) {
    return decodeGaragePlay(store.getInt(keys::StuntMode), store.getInt(keys::FreeMode), store.getInt(keys::AdvetureMode),
                            store.getInt(keys::SuperMode), store.getInt(keys::MultiplayerMode));
}

SceneMode SceneGameMode::current() {
    if (!decoded) decoded = decodeSceneMode(engine.store());
    return *decoded;
}

SceneMode sceneMode(Engine& engine) { return engine.service<SceneGameMode>().current(); }

LevelCareer decodeLevelCareer(int stunt, int adventure, int free, int super) {
    if (stunt == 0 && adventure == 0 && free == 0 && super == 0) return LevelCareer::Classic;
    if (stunt == 1 && adventure == 0 && free == 0 && super == 0) return LevelCareer::Stunt;
    if (super == 1 && stunt == 0 && adventure == 0 && free == 0) return LevelCareer::Super;
    if (adventure == 1 && stunt != 1 && free == 0 && super == 0) return LevelCareer::Adventure;
    return LevelCareer::None;
}

LevelCareer decodeLevelCareer(const SettingsStore& store, bool ignoreFreeRide) {
    return decodeLevelCareer(store.getInt(keys::StuntMode, 0), store.getInt(keys::AdvetureMode),
                             ignoreFreeRide ? 0 : store.getInt(keys::FreeMode), store.getInt(keys::SuperMode));
}

const char* levelCareerName(LevelCareer career) {
    switch (career) {
        case LevelCareer::None: return "None";
        case LevelCareer::Classic: return "Classic";
        case LevelCareer::Super: return "Super";
        case LevelCareer::Stunt: return "Stunt";
        case LevelCareer::Adventure: return "Adventure";
    }
    return "Unknown";
}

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
