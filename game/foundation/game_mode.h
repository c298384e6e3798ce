#pragma once
// The game mode the gameplay scene builds, decoded from the mode flags the menus write.
#include <optional>

#include "engine/core/engine.h"

namespace ks {

class SettingsStore;

enum class GameMode { Stunt, Classic, Super, Multiplayer, FreeRide };

// Decodes the four mode flags by the game's fixed, ordered rules and returns the mode. Any
// combination no rule claims is free ride. "AdvetureMode" takes no part: adventure has scenes of
// its own.
GameMode decodeGameMode(int stunt, int free, int super, int multiplayer);
// Reads "StuntMode", "FreeMode", "SuperMode" and "MultiplayerMode" (missing reads 0) and returns
// the decoded mode.
GameMode decodeGameMode(const SettingsStore& store);
// Returns the mode's name for logs and reports ("Stunt", "Classic", ...).
const char* gameModeName(GameMode mode);

// What a gameplay scene is: its mode family and, for a ranked race, the knockout variant
// ("currentMode" 2: one lap, obstacles on the track, a fixed prize). A knockout left in the store
// from an earlier race means nothing in stunt, free ride or the race against one opponent.
struct SceneMode {
    GameMode mode = GameMode::Classic;
    bool knockout = false;

    bool is(GameMode other) const { return mode == other; }
    // Classic or super racing: the careers with a level grid and a result per place.
    bool rankedRace() const { return mode == GameMode::Classic || mode == GameMode::Super; }
};

// Decodes the whole scene mode from the store.
SceneMode decodeSceneMode(const SettingsStore& store);
// True when the menus chose the adventure path ("AdvetureMode" 1). Adventure is not one of the
// decoded modes: the screens before its own scenes route by this flag.
bool adventureChosen(const SettingsStore& store);

// The running scene's mode, decoded from the store the first time a part asks and kept until the
// scene unloads, so that every part of one scene sees the same mode even when a button rewrites
// the flags on its way out.
class SceneGameMode : public EngineService {
public:
    explicit SceneGameMode(Engine& engine) : engine(engine) {}
    SceneMode current();
    // The next ask decodes the stored flags again: for a scene rebuilt in place, without a scene
    // change (tests build one mode after another in a single scene).
    void forget() { decoded.reset(); }
    void sceneUnloading(SceneHandle) override { forget(); }

private:
    Engine& engine;
    std::optional<SceneMode> decoded;
};

// The running scene's mode (see SceneGameMode).
SceneMode sceneMode(Engine& engine);

}  // namespace ks
