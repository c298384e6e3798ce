#pragma once
// SelectedLevelManager: at a grid's start, selects the level whose shine is shown last in order,
// which is the frontier level once the shines are lit.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class SelectedLevelManager : public Component {
public:
    std::vector<Ref<SceneObject>> shineImages;
    int SelectedLevel = 0;

    void onStart() override;
};

}  // namespace ks
