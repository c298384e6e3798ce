#pragma once
// Where the race components find the HUD controller: on the object named "ObjectReferences",
// else the registered instance.
namespace ks {

class Engine;
class UIController;
class UIManager;

// The scene's HUD controller, or nullptr.
UIController* raceHudController(Engine& engine);
// The scene's HUD reference bag, or nullptr.
UIManager* raceHudReferences(Engine& engine);

}  // namespace ks
