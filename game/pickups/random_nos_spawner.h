#pragma once
// RandomNOSSpawner: shows a random number of the hidden nitro bottles laid along the selected
// track (at least one); NOS_Spawner: shows the first two bottles of its list.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class RandomNOSSpawner : public Component {
public:
    int totalNOSTrack0 = 0, totalNOSTrack1 = 0, totalNOSTrack2 = 0;
    std::vector<Ref<SceneObject>> nosPosTrack0, nosPosTrack1, nosPosTrack2;
    int randomAmo = 0;
    int track = 0;

    // How many bottles a track shows for a drawn amount: 0 counts as 1, and never more than
    // the track has bottles.
    static int bottlesShown(int drawn, size_t bottles);

    void onCreate() override;
};

class NOS_Spawner : public Component {
public:
    std::vector<Ref<SceneObject>> nosObjects;
    void onCreate() override;
};

}  // namespace ks
