#pragma once
// Objects that hide or remove themselves: pop-ups and effects that should not outstay their
// moment, whatever else happens on the screen.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

// SelfDeactivate: 2 s after each enabling, hides its object.
class SelfDeactivate : public Component {
public:
    static constexpr double kDelay = 2.0;
    // Hides the object (the timed end).
    void Deactivate();
    void onEnable() override;
};

// offObject: `time` seconds after each enabling, hides its object.
class offObject : public Component {
public:
    float time = 1;  // seconds
    // Hides the object (the timed end).
    void Deactivate();
    void onEnable() override;
};

// SelfDestroy: at start, destroys its object after `deathtime` seconds.
class SelfDestroy : public Component {
public:
    float deathtime = 1;  // seconds
    // Destroys the object (the timed end).
    void DestroyNow();
    void onStart() override;
};

}  // namespace ks
