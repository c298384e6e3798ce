#pragma once
// MyStarManager: on a level button of the level menu, shows the stars the recorded finishing
// place of that level earned: first place three, second two, third one.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class MyStarManager : public Component {
public:
    Ref<SceneObject> parent;  // the level button; its name is the level number counted from 1
    int levelIndex = 0;
    std::vector<Ref<SceneObject>> stars;

    // The number of stars a recorded place earns (0 for any place but 1..3).
    static int starsForPlace(int place);
    // Shows the stars of "PosLevel" + levelIndex.
    void CheckStars();

    void onStart() override;
};

}  // namespace ks
