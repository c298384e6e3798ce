#pragma once
// MyEnemySpawner: whether the HUD offers the kick. The kick buttons and their picture show in
// the motorcycle races of the careers and stay hidden on the first level (its lesson shows them
// when it is over), on a quad bike, in stunt, in free ride and in the race against one opponent:
// no button is left on screen that does nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class MyEnemySpawner : public Component {
public:
    Ref<SceneObject> kickButton;  // the kick buttons' group (tag "KickBtn")
    Ref<SceneObject> kickImage;   // their picture

    // True when this scene shows the kick at its start.
    bool kickOffered() const;

    void onStart() override;
};

}  // namespace ks
