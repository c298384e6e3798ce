#pragma once
// Animator: a state machine of clips (registered as "Animator"). States play clips; transitions
// between them follow bool parameters, triggers and exit times. Bools and triggers are created
// by first use. Each frame (scaled time unless told otherwise): one transition at most, then
// the state's clip advances, the pose is applied, events fire, and the IK pass runs. While a
// transition with a duration blends, the state being left keeps moving but fires no events.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_binding.h"
#include "engine/anim/clip_library.h"
#include "engine/anim/clip_playback.h"
#include "engine/core/component.h"

namespace ks {

struct AnimatorState {
    std::string name;
    std::string clip;  // a clip of the animator's clip set; "" = an empty state
    float speed = 1;   // 0 holds the pose (states played at a chosen time)
};

enum class ConditionMode { IfTrue, IfFalse, Trigger };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::IfTrue;
};

struct AnimatorTransition {
    std::string from;  // a state name, or "" / "Any" for every state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1;  // normalized time the source state must have reached; < 0 = none
    float duration = 0;   // seconds over which the new state's pose blends in; 0 = at once
    bool canTransitionToSelf = false;
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimationClip> clips;  // clips written inline in the scene
    std::vector<AssetRef> clipFiles;   // content files with more clips
    std::string defaultState;          // entered on enable ("" = the first state)
    float speed = 1;                   // multiplies every state's speed (< 0 is 0)
    bool unscaledTime = false;         // runs on while the time scale is 0
    bool keepStateOnDisable = false;   // false: each activation starts again in the default state

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    // --- parameters
    // Sets a bool parameter.
    void setBool(std::string_view name, bool value);
    // A bool parameter (false when never set).
    bool getBool(std::string_view name) const;
    // Sets a trigger; it stays set until a transition uses it or it is reset.
    void setTrigger(std::string_view name);
    // Clears a trigger.
    void resetTrigger(std::string_view name);
    // True while a trigger is set.
    bool getTrigger(std::string_view name) const;

    // --- states
    // Enters a state at a normalized time (0 = start, 0.5 = half way), applying its pose at once.
    // False (with a warning) for an unknown state.
    bool play(std::string_view state, float normalizedTime = 0);
    // The current state's name ("" before the first).
    const std::string& currentState() const { return stateName; }
    // True when the current state has the name.
    bool isInState(std::string_view state) const { return stateName == state; }
    // Time in the current state divided by its clip's length (unwrapped).
    float normalizedTime() const { return playback.normalizedTime(); }
    // Adds or replaces a clip made in code.
    void addClip(AnimationClip clip);
    // Sets a function run after each frame's pose and before it is shown (the inverse-kinematics
    // pass of the game's rider); nullptr removes it.
    void setIKPass(std::function<void(Animator&)> pass) { ikPass = std::move(pass); }

    // --- registered operations, for buttons and animation events
    // Sets the named trigger.
    void SetTrigger(std::string name) { setTrigger(name); }
    // Clears the named trigger.
    void ResetTrigger(std::string name) { resetTrigger(name); }
    // Sets the named bool to true.
    void SetBoolOn(std::string name) { setBool(name, true); }
    // Sets the named bool to false.
    void SetBoolOff(std::string name) { setBool(name, false); }
    // Enters the named state from its start.
    void Play(std::string state) { play(state); }

private:
    const AnimatorState* findState(std::string_view name) const;
    bool conditionsHold(const AnimatorTransition& transition) const;
    void takeTransitions();
    void enter(const AnimatorState& state, float normalizedTime, float blendSeconds = 0);
    ClipBinding* bindingFor(const std::shared_ptr<const AnimationClip>& clip);

    ClipSet library;
    std::vector<std::unique_ptr<ClipBinding>> bindings;
    std::map<std::string, bool, std::less<>> bools;
    std::set<std::string, std::less<>> triggers;
    std::string stateName;
    float stateSpeed = 1;
    ClipPlayback playback;
    ClipBinding* current = nullptr;
    // The state being blended out during a transition with a duration.
    ClipPlayback leaving;
    ClipBinding* leavingBinding = nullptr;
    float leavingSpeed = 1;
    float blendSeconds = 0;
    float blendElapsed = 0;
    std::function<void(Animator&)> ikPass;
    uint64_t generation = 0;
    bool built = false;
    std::vector<const AnimationEvent*> passedEvents;
};

}  // namespace ks
