#pragma once
// FinishPoint_activeSetting: keeps its finish objects hidden for the first second of the
// scene, so nothing crosses them while the racers are being placed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class FinishPoint_activeSetting : public Component {
public:
    std::vector<Ref<SceneObject>> FinishPoints;

    // Hides every finish object and shows them again one second later.
    void onStart() override;
    // Shows every finish object.
    void showFinishPoints();
};

}  // namespace ks
