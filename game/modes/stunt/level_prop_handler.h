#pragma once
// LevelPropHandler: the per-level props of a race scene. Outside stunt and free ride, the props of
// the level being played ("SelectedLevel") are shown; a stored level with no props shows none.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class LevelPropHandler : public Component {
public:
    int selectedLevel = 0;
    std::vector<Ref<SceneObject>> LevelProps;

    void onEnable() override;
};

}  // namespace ks
