#pragma once
// CallPanel: the phone that rings on the free-ride map. After a countdown (paused while a
// mission's clock runs) a call rings; answering briefs the next mission on its panel, declining
// starts the countdown again. MissionExplanation: a briefing panel that types out its story.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace ks {

class SceneObject;
class Text;

class CallPanel : public Component {
public:
    Ref<SceneObject> Bg;  // the incoming-call screen
    Ref<Text> CallText;
    std::string story;
    float speed = 0.1f;
    float callTime = 2;
    bool callNotify = false;
    bool startCallingTime = true;
    float timeRemaining = 40;
    float tempTime = 40;
    Ref<SceneObject> currentPlayer;
    int missions = 4;
    int num = -1;
    std::vector<Ref<SceneObject>> missionExplanationUI;
    bool afterAdsTrigger = false;

    static Ref<CallPanel> Instance;

    // Answers: the next mission's briefing shows and becomes the current mission.
    void receiveCall();
    // Declines: the countdown starts again.
    void declineCall();
    // The briefing's OK: the briefed mission starts.
    void okBtnMissionExplantionPanel();
    // The countdown runs again from its full length.
    void againStartCalling();
    // Hides every briefing panel.
    void offMissionExplanation();
    // True while the incoming-call screen shows.
    bool ringing() const;

    // The briefings the phone gives: `missions`, no more than there are panels and missions.
    int briefings() const;

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onFrame() override;

private:
    void ring();
    bool missionClockRunning() const;
};

class MissionExplanation : public Component {
public:
    std::string story;
    float speed = 0.1f;
    Ref<Text> CallText;

    void onEnable() override;
    void onDisable() override;

private:
    Routine typeStory();
};

}  // namespace ks
