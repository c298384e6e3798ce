#pragma once
// The scene hand-off: name the scene in "NextSceneName", then load the loading scene, which opens
// the named scene four seconds later.
#include <string_view>

namespace ks {

class Engine;

// Writes "NextSceneName" = scene, saves, and loads "LoadingScreen" at the end of the frame.
void handOffThroughLoadingScreen(Engine& engine, std::string_view scene);

}  // namespace ks
