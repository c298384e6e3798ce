#pragma once
// The game mode the gameplay scene builds, decoded from the mode flags the menus write.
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

}  // namespace ks
