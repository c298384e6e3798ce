#pragma once
// LevelSelection: the level grid screen of one career. It opens the buttons the career counter
// allows, moves the page strip to the current level, and starts a pressed level: the selection,
// the mode flags of the run and the hand-off to the gameplay scene (through a first-time cut
// scene for the first classic level). A level whose scene is not built yet opens the screen's
// "coming" panel instead, so no press leads nowhere.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class LevelSelection : public Component {
public:
    // The last pressed level of this run (0 when a grid starts).
    static int selected_level;

    bool testLevels = false;  // opens every level; honoured only in debug builds
    std::vector<Ref<SceneObject>> levels;
    std::vector<int> rewards;
    std::vector<Ref<SceneObject>> backGroundImages;
    Ref<SceneObject> StuntModeBg;  // read by no step
    int level = 0;
    Ref<SceneObject> myNewLoading;

    void onStart() override;

    // --- buttons
    // Starts level `index` (from 0) of the shown career.
    void selectedLevel(int index);
    // A level button: a video-marked level offers its unlock by video, any other open level starts.
    void levelPressed(int index);
    // "ok" (nothing), "select" (plays the pre-selected level), "exit" (back to the vehicle screen).
    void btnEvent(const std::string& name);
    // Plays "click".
    void playClickFunc();

    // True when this build honours `testLevels` (debug builds only).
    static bool developerCheatsAllowed();

private:
    void openButtons();
    void startLevel(int index);
    void handOff(const char* scene);
};

}  // namespace ks
