#pragma once
// Leaving a menu screen for a scene that may not be in the game yet: the scene loads when the
// scene index knows it; otherwise the screen's "coming" panel names the feature, so the press
// still answers.
#include <string_view>

namespace ks {

class Engine;

// True when the scene index knows the name.
bool sceneInGame(Engine& engine, std::string_view scene);
// Loads the scene directly, or shows the "coming" panel with `feature` when the index lacks it.
// True when the scene will load.
bool loadOrShowComing(Engine& engine, std::string_view scene, std::string_view feature);
// The hand-off through the loading scene, or the "coming" panel when the index lacks the target.
bool handOffOrShowComing(Engine& engine, std::string_view scene, std::string_view feature);
// Shows the scene's "coming" panel with the feature's name (logs when the scene has none).
void showComing(Engine& engine, std::string_view feature);
// Shows the scene's notice panel with exactly this message (logs when the scene has none).
void showNotice(Engine& engine, std::string_view message);

}  // namespace ks
