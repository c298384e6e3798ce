/*
 * Runs a state machine of animation clips on one object and poses it each frame. Enabling enters
 * the default state; after that, onFrame() takes at most one transition, advances the playback,
 * applies the pose through the state's binding and then dispatches the events it passed. Both
 * play() and transitions go through enter(), which sets the playback, the binding, the state being
 * blended out and the generation counter together; onDisable() clears them unless the state is to
 * be kept. Event dispatch compares the generation to notice that a handler has changed the state
 * under it.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/rider_ik.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

KS_ENUM(ks::ConditionMode, {ks::ConditionMode::IfTrue, "true"}, {ks::ConditionMode::IfFalse, "false"},
        {ks::ConditionMode::Trigger, "trigger"});

KS_RECORD(ks::AnimatorState) {
    r.field("name", &ks::AnimatorState::name).field("clip", &ks::AnimatorState::clip).field("speed", &ks::AnimatorState::speed);
}
KS_RECORD(ks::AnimatorCondition) {
    r.field("parameter", &ks::AnimatorCondition::parameter).field("mode", &ks::AnimatorCondition::mode);
}
KS_RECORD(ks::AnimatorTransition) {
    r.field("from", &ks::AnimatorTransition::from)
        .field("to", &ks::AnimatorTransition::to)
        .field("conditions", &ks::AnimatorTransition::conditions)
        .field("exitTime", &ks::AnimatorTransition::exitTime)
        .field("duration", &ks::AnimatorTransition::duration)
        .field("canTransitionToSelf", &ks::AnimatorTransition::canTransitionToSelf);
}

namespace ks {

KS_REGISTER_COMPONENT(Animator) {
    type.field("states", &Animator::states)
        .field("transitions", &Animator::transitions)
        .field("clips", &Animator::clips)
        .field("clipFiles", &Animator::clipFiles)
        .field("defaultState", &Animator::defaultState)
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime)
        .field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .op("SetTrigger", &Animator::SetTrigger)
        .op("ResetTrigger", &Animator::ResetTrigger)
        .op("SetBoolOn", &Animator::SetBoolOn)
        .op("SetBoolOff", &Animator::SetBoolOff)
        .op("Play", &Animator::Play);
}

// enter() and addClip() call this themselves when they run before the component is created; built
// tells them whether that is still needed.
void Animator::onCreate() {
    library.build(engine(), clips, clipFiles);
    built = true;
}

// Forgets the state but not the parameters: a trigger set before disabling can still fire a
// transition after enabling.
void Animator::onDisable() {
    if (keepStateOnDisable) return;
    stateName.clear();
    playback.clear();
    current = nullptr;
    leaving.clear();
    leavingBinding = nullptr;
    ++generation;
}

void Animator::onEnable() {
    if (!stateName.empty() || states.empty()) return;
    const AnimatorState* first = defaultState.empty() ? &states.front() : findState(defaultState);
    if (!first) {
        Log::warning("Animator on '" + object().name() + "': no state '" + defaultState + "'");
        first = &states.front();
    }
    enter(*first, 0);
}

// --- parameters

void Animator::setBool(std::string_view name, bool value) {
    auto it = bools.find(name);
    if (it == bools.end()) bools.emplace(std::string(name), value);
    else it->second = value;
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

void Animator::setTrigger(std::string_view name) { triggers.emplace(name); }

void Animator::resetTrigger(std::string_view name) {
    auto it = triggers.find(name);
    if (it != triggers.end()) triggers.erase(it);
}

bool Animator::getTrigger(std::string_view name) const { return triggers.find(name) != triggers.end(); }

// --- states

const AnimatorState* Animator::findState(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// Reuses one binding per clip, matched by pointer, so a clip replaced under the same name gets its
// own. The unique_ptr keeps current and leavingBinding valid when the vector grows.
ClipBinding* Animator::bindingFor(const std::shared_ptr<const AnimationClip>& clip) {
    for (auto& b : bindings)
        if (b->clip() == clip) return b.get();
    bindings.push_back(std::make_unique<ClipBinding>(clip, object()));
    return bindings.back().get();
}

void Animator::enter(const AnimatorState& state, float normalizedTime, float blend) {
    if (!built) onCreate();
    // Blending needs a pose to blend from; otherwise the new state takes over at once.
    const bool blending = blend > 0 && current && playback.clip();
    if (blending) {
        // Copied because playback restarts below while the old state must go on from its own time.
        // A blend already under way is dropped: only one state is blended out at a time.
        leaving = playback;
        leavingBinding = current;
        leavingSpeed = stateSpeed;
        blendSeconds = blend;
        blendElapsed = 0;
    } else {
        leaving.clear();
        leavingBinding = nullptr;
    }
    stateName = state.name;
    stateSpeed = state.speed;
    ++generation;
    auto clip = state.clip.empty() ? nullptr : library.find(state.clip);
    if (!clip) {
        if (!state.clip.empty())
            Log::warning("Animator on '" + object().name() + "': state '" + state.name + "' has no clip '" + state.clip + "'");
        playback.clear();
        current = nullptr;
        leaving.clear();
        leavingBinding = nullptr;
        return;
    }
    // A state whose clip plays once holds its last pose, as exit-time transitions expect.
    playback.start(clip, clip->wrap == WrapMode::Once ? WrapMode::ClampForever : clip->wrap, normalizedTime);
    current = bindingFor(clip);
    // Taken before this clip's first pose is applied, because relative curves are offsets from the
    // pose at the start.
    current->captureBase();
    // With a blend, the first pose waits for onFrame(), which weights it; applying it in full here
    // would make the object jump.
    if (!blending) current->apply(playback.sampleTime());
}

bool Animator::play(std::string_view state, float normalizedTime) {
    const AnimatorState* target = findState(state);
    if (!target) {
        Log::warning("Animator on '" + object().name() + "': no state '" + std::string(state) + "'");
        return false;
    }
    enter(*target, normalizedTime);
    return true;
}

void Animator::addClip(AnimationClip clip) {
    if (!built) onCreate();
    clip.finish();
    library.add(std::make_shared<AnimationClip>(std::move(clip)));
}

bool Animator::conditionsHold(const AnimatorTransition& transition) const {
    for (const auto& c : transition.conditions) {
        switch (c.mode) {
        case ConditionMode::IfTrue:
            if (!getBool(c.parameter)) return false;
            break;
        case ConditionMode::IfFalse:
            if (getBool(c.parameter)) return false;
            break;
        case ConditionMode::Trigger:
            if (!getTrigger(c.parameter)) return false;
            break;
        }
    }
    return true;
}

// List order is priority: the first transition that passes is taken. Triggers are cleared only
// then, so those of a rejected transition stay set.
void Animator::takeTransitions() {
    for (const auto& t : transitions) {
        const bool fromAny = t.from.empty() || t.from == "Any";
        if (!fromAny && t.from != stateName) continue;
        if (t.to == stateName && !t.canTransitionToSelf) continue;
        // Without a condition or an exit time a transition would fire every frame: it never does.
        if (t.conditions.empty() && t.exitTime < 0) continue;
        // Normalized time is not wrapped: on a 2 second clip at speed 1, an exit time of 0.75 is
        // reached after 1.5 seconds, and one of 1.5 halfway through the second loop.
        if (t.exitTime >= 0 && playback.normalizedTime() < t.exitTime) continue;
        if (!conditionsHold(t)) continue;
        const AnimatorState* target = findState(t.to);
        if (!target) {
            Log::warning("Animator on '" + object().name() + "': transition to unknown state '" + t.to + "'");
            continue;
        }
        for (const auto& c : t.conditions)
            if (c.mode == ConditionMode::Trigger) resetTrigger(c.parameter);
        enter(*target, 0, t.duration);
        return;
    }
}

void Animator::onFrame() {
    if (states.empty()) return;
    takeTransitions();
    if (current && playback.clip()) {
        const double dt = unscaledTime ? engine().time().unscaledDeltaTime() : engine().time().deltaTime();
        passedEvents.clear();
        // Events are collected first and dispatched after the pose is applied, since a handler may
        // call play() and change the playback that is advancing here.
        playback.advance(static_cast<float>(dt * std::max(0.0f, speed) * std::max(0.0f, stateSpeed)),
                         [&](const AnimationEvent& e) { passedEvents.push_back(&e); });
        float weight = 1;
        if (leavingBinding && leaving.clip()) {
            leaving.advance(static_cast<float>(dt * std::max(0.0f, speed) * std::max(0.0f, leavingSpeed)),
                            [](const AnimationEvent&) {});
            // Follows the animator's speed but not the state's. With duration 0.2, speed 2 and
            // 0.05 second frames it grows by 0.1, so the weight is 0.5, then 1.
            blendElapsed += static_cast<float>(dt * std::max(0.0f, speed));
            weight = std::min(1.0f, blendElapsed / blendSeconds);
            // The old pose goes down first, for the new one to be mixed over it by weight below.
            leavingBinding->apply(leaving.sampleTime());
            if (weight >= 1) {
                leaving.clear();
                leavingBinding = nullptr;
            }
        }
        current->apply(playback.sampleTime(), weight);
        const uint64_t entered = generation;
        // The collected pointers lead into this clip's events, which must outlive the loop even if
        // a handler disables the animator.
        const auto clipAlive = playback.clip();
        ClipBinding* binding = current;
        for (const AnimationEvent* e : passedEvents) {
            // A handler that changed or cleared the state ends the loop, so the old state's
            // remaining events are dropped.
            if (generation != entered) break;
            binding->dispatch(*e);
        }
    }
    // The game's pass sets the goals first, then the solver bends the limbs toward them.
    if (ikPass) ikPass(*this);
    if (auto* ik = getComponent<RiderIK>()) ik->solve();
}

}  // namespace ks
