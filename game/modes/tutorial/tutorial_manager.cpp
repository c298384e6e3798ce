/*
 * Holds the race behind a series of pages, then starts it and hands over to the kick lesson.
 * onStart decides once whether the panel applies; isShowing then gates both the frame work and the
 * OK button. An OK from the button or from the autopilot's timer takes the same path, which either
 * turns the page or undoes the hold.
 */
#include "game/modes/tutorial/tutorial_manager.h"

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "game/foundation/show.h"
#include "game/modes/tutorial/tutorial_manager_new.h"
#include "game/modes/tutorial/tutorial_rules.h"

namespace ks {

KS_REGISTER_COMPONENT(TutorialManager) {
    type.field("tutorialPanel", &TutorialManager::tutorialPanel)
        .field("okBtnTutorial", &TutorialManager::okBtnTutorial)
        .field("referenceManager", &TutorialManager::referenceManager)
        .field("steps", &TutorialManager::steps)
        .field("autopilotReadTime", &TutorialManager::autopilotReadTime)
        .op("OnClickokBtnTutorial", &TutorialManager::OnClickokBtnTutorial);
}

void TutorialManager::onStart() {
    if (!tutorialApplies(engine())) {
        show(tutorialPanel, false);
        show(referenceManager, true);
        return;
    }
    isShowing = true;
    show(tutorialPanel, true);
    showStep(0);
    engine().service<AudioService>().setPaused(true);
    show(referenceManager, false);
    engine().time().setTimeScale(0);
}

void TutorialManager::showStep(int index) {
    stepIndex = index;
    shownFor = 0;
    for (size_t k = 0; k < steps.size(); ++k) show(steps[k], static_cast<int>(k) == index);
}

void TutorialManager::onFrame() {
    if (!isShowing) return;
    // The HUD sets normal speed when it starts; the race stays held until the last OK.
    engine().time().setTimeScale(0);
    // Unscaled time, because the scale was just set to 0 and scaled time would leave the autopilot
    // on the first page.
    shownFor += engine().time().unscaledDeltaTime();
    if (engine().service<RunnerContext>().autopilot && shownFor >= autopilotReadTime) OnClickokBtnTutorial();
}

void TutorialManager::OnClickokBtnTutorial() {
    if (!isShowing) return;
    // With three pages, OK at index 0 or 1 turns the page and at 2 goes on to the hand-over. With
    // no pages at all, the first OK already hands over.
    if (stepIndex + 1 < static_cast<int>(steps.size())) {
        showStep(stepIndex + 1);
        return;
    }
    // Must be cleared along with the release: while it is true, onFrame sets the scale back to 0.
    isShowing = false;
    show(tutorialPanel, false);
    engine().service<AudioService>().setPaused(false);
    show(referenceManager, true);
    engine().time().setTimeScale(1);
    if (TutorialManager_New* lesson = TutorialManager_New::instance.get()) lesson->TutorialStartFun();
}

}  // namespace ks
