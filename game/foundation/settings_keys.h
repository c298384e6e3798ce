#pragma once
// Every key of the game's persisted state. The strings are part of the save format: they are
// kept exactly as the game has always written them, misspellings and mixed case included, and
// each constant is named after its string so a grep for the key finds its users.
#include <string>
#include <string_view>

namespace ks::keys {

// Returns prefix followed by the decimal index, with no separator ("unlockBike", 3 -> "unlockBike3").
inline std::string indexedKey(std::string_view prefix, int index) { return std::string(prefix) + std::to_string(index); }

// --- coins ---
inline constexpr const char* GameRewardS = "GameRewardS";

// --- vehicle kind and vehicles ---
inline constexpr const char* vehicleSelection = "vehicleSelection";  // holds a vehicle_kind string
inline constexpr const char* currentPlayer = "currentPlayer";
inline constexpr const char* Super_currentPlayer = "Super_currentPlayer";
// 1 = simple-career motorcycle i is owned.
inline std::string unlockBike(int i) { return indexedKey("unlockBike", i); }
// 1 = super-career motorcycle i is owned.
inline std::string Super_unlockBike(int i) { return indexedKey("Super_unlockBike", i); }
// 1 = simple-career quad bike i is owned.
inline std::string unlockATVQuadBike(int i) { return indexedKey("unlockATVQuadBike", i); }
// 1 = super-career quad bike i is owned.
inline std::string Super_unlockATVQuadBike(int i) { return indexedKey("Super_unlockATVQuadBike", i); }
// Upgrade levels 0..3 of motorcycle i, shared by the simple and super careers.
inline std::string Engine(int i) { return indexedKey("Engine", i); }
inline std::string Tyre(int i) { return indexedKey("Tyre", i); }
inline std::string Brake(int i) { return indexedKey("Brake", i); }
// Upgrade levels 0..3 of quad bike i.
inline std::string EngineATV(int i) { return indexedKey("EngineATV", i); }
inline std::string TyreATV(int i) { return indexedKey("TyreATV", i); }
inline std::string BrakeATV(int i) { return indexedKey("BrakeATV", i); }

// --- riders ---
inline constexpr const char* SimpleCharacter = "SimpleCharacter";
inline constexpr const char* SuperCharacter = "SuperCharacter";
inline constexpr const char* currentSimpleCharacter = "currentSimpleCharacter";
inline constexpr const char* currentSuperCharacter = "currentSuperCharacter";
inline constexpr const char* MultiPlayerChar = "MultiPlayerChar";
// 1 = simple rider i is owned.
inline std::string SimpleBiker(int i) { return indexedKey("SimpleBiker", i); }
// 1 = super-hero rider i is owned.
inline std::string SuperHeros(int i) { return indexedKey("SuperHeros", i); }
// Upgrade levels of simple rider i.
inline std::string StaminaSimpleBiker(int i) { return indexedKey("StaminaSimpleBiker", i); }
inline std::string HealthSimpleBiker(int i) { return indexedKey("HealthSimpleBiker", i); }
inline std::string SkillsSimpleBiker(int i) { return indexedKey("SkillsSimpleBiker", i); }
// Upgrade levels of super-hero rider i.
inline std::string StaminaSuperBiker(int i) { return indexedKey("StaminaSuperBiker", i); }
inline std::string HealthSuperBiker(int i) { return indexedKey("HealthSuperBiker", i); }
inline std::string SkillsSuperBiker(int i) { return indexedKey("SkillsSuperBiker", i); }

// --- mode and hand-off between menu and race (gameplay parts ask sceneMode, never the flags) ---
inline constexpr const char* StuntMode = "StuntMode";
inline constexpr const char* FreeMode = "FreeMode";
inline constexpr const char* SuperMode = "SuperMode";
inline constexpr const char* MultiplayerMode = "MultiplayerMode";
inline constexpr const char* AdvetureMode = "AdvetureMode";
inline constexpr const char* currentMode = "currentMode";  // classic variant 0, 1 or 2 (knockout)
inline constexpr const char* Knockout = "Knockout";
inline constexpr const char* Missions = "Missions";
inline constexpr const char* AM_Lives = "AM_Lives";
inline constexpr const char* Race_Again = "Race_Again";
inline constexpr const char* Next_Race = "Next_Race";
inline constexpr const char* MultiPlayer_opponent_number = "MultiPlayer_opponent_number";
inline constexpr const char* Opponenet_Name_Index = "Opponenet_Name_Index";
inline constexpr const char* Opponent_flag_Index = "Opponent_flag_Index";

// --- levels and tracks; the *Level keys without an index are the career counters ---
inline constexpr const char* SelectedLevel = "SelectedLevel";
inline constexpr const char* selectedTrack = "selectedTrack";
inline constexpr const char* mode1Level = "mode1Level";
inline constexpr const char* atvmode1Level = "atvmode1Level";
inline constexpr const char* Super_mode1Level = "Super_mode1Level";
inline constexpr const char* atv_Super_mode1Level = "atv_Super_mode1Level";
inline constexpr const char* StuntLevel = "StuntLevel";
inline constexpr const char* ATVStuntLevel = "ATVStuntLevel";
inline constexpr const char* AdventureLevel = "AdventureLevel";
inline constexpr const char* FirstPlay = "FirstPlay";
// Finishing place (1 = first) of the last completed race of level i.
inline std::string PosLevel(int i) { return indexedKey("PosLevel", i); }

// --- feature unlocks ---
inline constexpr const char* VehicleUpgrade = "VehicleUpgrade";
inline constexpr const char* ModeUnlock = "ModeUnlock";
inline constexpr const char* TrackUnlock = "TrackUnlock";
inline constexpr const char* FreeModeLocked = "FreeModeLocked";  // non-zero means unlocked
inline constexpr const char* SpecialRewardBike = "SpecialRewardBike";
inline constexpr const char* SpecialRewardRacingLevel = "SpecialRewardRacingLevel";
inline constexpr const char* SpecialRewardSuperLevel = "SpecialRewardSuperLevel";

// --- timers and dates (strings hold the date texts of engine/core/clock.h) ---
inline constexpr const char* sysString = "sysString";
inline constexpr const char* sysTime = "sysTime";
inline constexpr const char* LastDateTime = "LastDateTime";
inline constexpr const char* Day = "Day";
inline constexpr const char* DailyCounter = "DailyCounter";
inline constexpr const char* weeklyUpdate = "weeklyUpdate";
inline constexpr const char* savedLastTime = "savedLastTime";
inline constexpr const char* savedLastTime1 = "savedLastTime1";
inline constexpr const char* savedLastTime2 = "savedLastTime2";
inline constexpr const char* timerIsRunning = "timerIsRunning";  // "true" or "false"
inline constexpr const char* timerIsRunning1 = "timerIsRunning1";
inline constexpr const char* timerIsRunning2 = "timerIsRunning2";
inline constexpr const char* spinClick1 = "spinClick1";
inline constexpr const char* spinClick2 = "spinClick2";
inline constexpr const char* spinClick3 = "spinClick3";

// --- first run, consent and prompts ---
inline constexpr const char* VeryFirstOpen = "VeryFirstOpen";  // only its presence matters
inline constexpr const char* UserConsent = "UserConsent";
inline constexpr const char* IsInitialize = "IsInitialize";
inline constexpr const char* FirstRunClassicMode = "FirstRunClassicMode";  // only its presence matters
inline constexpr const char* First_Time_AdventureMode = "First_Time_AdventureMode";
inline constexpr const char* isFirstTimeCutScenePlay = "isFirstTimeCutScenePlay";
inline constexpr const char* FFFF = "FFFF";
inline constexpr const char* ShineFirstStuntMode = "ShineFirstStuntMode";
inline constexpr const char* rated = "rated";
inline constexpr const char* Retry = "Retry";

// --- user settings (0 = on for sound and music) ---
inline constexpr const char* sound = "sound";
inline constexpr const char* music = "music";
inline constexpr const char* controls = "controls";

// --- advertising ---
inline constexpr const char* Adnumber = "Adnumber";
inline constexpr const char* ISGamePlayTriggerAds = "ISGamePlayTriggerAds";
inline constexpr const char* adImageLoadSequence = "adImageLoadSequence";

// --- scene hand-off ---
inline constexpr const char* NextSceneName = "NextSceneName";

// --- written but never read: no behaviour depends on them, yet their writers keep writing them ---
inline constexpr const char* cycle = "cycle";
inline constexpr const char* ClassicMode = "ClassicMode";
inline constexpr const char* FirstRunFreeMode = "FirstRunFreeMode";
inline constexpr const char* currentLevel = "currentLevel";
inline constexpr const char* cash = "cash";

// The first-race lesson was seen (1); the mode menu's "watch again" deletes it.
inline constexpr const char* TutorialDone = "TutorialDone";

// --- read but never written: their readers always see the default ---
inline constexpr const char* CurrentRewardId = "CurrentRewardId";
inline constexpr const char* GotOriginals = "GotOriginals";
inline constexpr const char* OriginalResolutionWidth = "OriginalResolutionWidth";
inline constexpr const char* OriginalResolutionHeight = "OriginalResolutionHeight";
inline constexpr const char* ScreenResolutionWidth = "ScreenResolutionWidth";
inline constexpr const char* ShowFpsInCorner = "ShowFpsInCorner";  // 1 = the racing scene shows its frame-rate box
inline constexpr const char* ScreenResolutionHeight = "ScreenResolutionHeight";
inline constexpr const char* ScreenResolutionCounter = "ScreenResolutionCounter";  // only ever deleted

}  // namespace ks::keys

namespace ks::vehicle_kind {
// The values of keys::vehicleSelection.
inline constexpr const char* Bike = "Bike";
inline constexpr const char* Atv = "Atv";
}  // namespace ks::vehicle_kind
