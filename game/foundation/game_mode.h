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

// The career a level grid shows and a level press starts, from the four flags the grid reads
// ("FreeMode" is ignored by a press, not by the grid). None: a combination no career claims, for
// which the grid opens no button and a press does nothing.
enum class LevelCareer { None, Classic, Super, Stunt, Adventure };
LevelCareer decodeLevelCareer(int stunt, int adventure, int free, int super);
// Reads "StuntMode", "AdvetureMode", "FreeMode" and "SuperMode" and returns the grid's career;
// with `ignoreFreeRide` a stale "FreeMode" does not hide the career (a level press).
LevelCareer decodeLevelCareer(const SettingsStore& store, bool ignoreFreeRide = false);
// Returns the career's name for logs ("Classic", ...).
const char* levelCareerName(LevelCareer career);

// The roster whose ownership keys the garage reads and writes, so that what it shows owned and
// what a purchase writes are the same key. Simple in classic racing or with exactly one of stunt,
// free ride or the race against one opponent; super in super-heroes racing alone and in the race
// against one opponent with its super roster picked ("MultiPlayerChar" 1). None: any other mix.
enum class GarageRoster { None, Simple, Super };
GarageRoster decodeGarageRoster(int stunt, int free, int super, int multiplayer, int superRosterPicked);
GarageRoster decodeGarageRoster(const SettingsStore& store);
// True when the garage's free timed unlocks run: none of stunt, free ride or super racing chosen.
bool garageTimedUnlocksRun(const SettingsStore& store);
// True when none of stunt, free ride, super racing or the race against one opponent is chosen
// (classic racing, and adventure): the garage then counts a vehicle or rider owned under either
// roster's key.
bool garageOwnsUnderEitherRoster(const SettingsStore& store);
// Where the garage's "play" leads: each mode needs its own flag alone (classic: no flag at all);
// None for any other mix, which starts nothing.
enum class GaragePlay { None, Classic, Stunt, FreeRide, Adventure, Super, Multiplayer };
GaragePlay decodeGaragePlay(int stunt, int free, int adventure, int super, int multiplayer);
GaragePlay decodeGaragePlay(const SettingsStore& store);

}  // namespace ks
