#pragma once
// OnCharacterHandler: shows the rider the player chose on a vehicle template. Every template
// carries one model per rider of its roster; the stored rider index picks one, and an index the
// template has no model for falls back to the first model with a warning. With neither roster
// flag stored (a race started straight from the command line) the simple rider is shown.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class OnCharacterHandler : public Component {
public:
    std::vector<Ref<SceneObject>> characters;  // rider models, indexed by rider number
    Ref<SceneObject> bikeRider;                // the one shown
    int num = 0;                               // the chosen index
    bool testCharacter = false;                // editor test switch
    int numTest = 0;                           // index used while testCharacter is set

    // Hides every model and shows the stored rider of the chosen roster.
    void showChosenRider();

    void onCreate() override;

private:
    SceneObject* showRider(int index, const char* key);
};

}  // namespace ks
