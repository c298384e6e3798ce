#pragma once
// TutorialManager: the instruction panel of the first race. On the lesson's level it holds the
// race back (time stands still, the sound is paused) behind a panel of steps shown one at a
// time; each OK shows the next, and the last one hands over: the race starts and the kick
// lesson (TutorialManager_New) begins. On any other level the panel never shows.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class TutorialManager : public Component {
public:
    Ref<SceneObject> tutorialPanel;     // the instruction panel
    Ref<SceneObject> okBtnTutorial;     // its OK button
    Ref<SceneObject> referenceManager;  // shown only once the race may start (optional)
    std::vector<Ref<SceneObject>> steps;  // the panel's pages, in the order they are read
    float autopilotReadTime = 1;        // real seconds the autopilot "reads" a page before OK

    // OK: the next page, or after the last the hand-over to the race.
    void OnClickokBtnTutorial();

    // --- state
    // True while the panel holds the race back.
    bool showing() const { return isShowing; }
    // The page on show (0 = first).
    int step() const { return stepIndex; }

    void onStart() override;
    void onFrame() override;

private:
    void showStep(int index);
    bool isShowing = false;
    int stepIndex = 0;
    double shownFor = 0;
};

}  // namespace ks
