#pragma once
// Scene names the game loads directly or through "NextSceneName"; they resolve only through
// content/scenes/index.json.
namespace ks::scenes {

inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* MainMenuCutScene = "MainMenu CutScene";
inline constexpr const char* LoadingScreen = "LoadingScreen";
inline constexpr const char* GameModeSelection = "GameModeSelection";
inline constexpr const char* VehicleSelection = "VehicleSelection";
inline constexpr const char* SuperVehicleSelection = "Super VehicleSelection";
inline constexpr const char* ModeSelection = "ModeSelection";
inline constexpr const char* ModeUnlock = "ModeUnlock";
inline constexpr const char* LevelSelection = "LevelSelection";
inline constexpr const char* LevelSelectionStunt = "LevelSelection_StuntMode";
inline constexpr const char* LevelSelectionAdventure = "LevelSelection_AdventureMode 1";
inline constexpr const char* StuntMode = "StuntMode";
inline constexpr const char* Gameplay = "Gameplay";
inline constexpr const char* GamePlay = "GamePlay";
inline constexpr const char* ClassicModeCutScene = "Classic Mode Cut Scene";
inline constexpr const char* AventureMode_H = "AventureMode_H";
inline constexpr const char* AdeventureModeCutScene = "AdeventureModeCutScene";
inline constexpr const char* AdeventureModeCutSceneATV = "AdeventureModeCutSceneATV";
inline constexpr const char* TutorialScene = "TutorialScene";  // the first-race lesson's start screen

}  // namespace ks::scenes
