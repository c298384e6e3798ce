#pragma once
// FinishPointSetting: on a looped track, shows the one of three finish objects that belongs to
// the selected level ("SelectedLevel" 0 -> entry 0, 1 -> entry 1, any other -> entry 2).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class FinishPointSetting : public Component {
public:
    std::vector<Ref<SceneObject>> FinishPoint_Loop02Small;

    // The entry a level shows (0, 1 or 2).
    static int entryForLevel(int level);
    // Hides every entry and shows the level's one (a warning when the list lacks it).
    void onStart() override;
};

}  // namespace ks
