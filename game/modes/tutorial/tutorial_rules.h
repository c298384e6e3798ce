#pragma once
// Where the first-race lesson runs: the racing scene's classic career (not its knockout variant),
// on level 0, and only until the player has been through it once ("TutorialDone"), unless the
// mode menu asked to see it again. Stunt level 0 and free ride never show it.
namespace ks {

class Engine;

// True when this scene's race is the lesson.
bool tutorialApplies(Engine& engine);
// Stores that the lesson was seen, so the next level-0 race is an ordinary one.
void markTutorialDone(Engine& engine);

}  // namespace ks
