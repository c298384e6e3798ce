#pragma once
// TexrtureChanger: the ground a race level is ridden on. When first enabled it reads the level
// ("SelectedLevel") and dresses the ground's material with one of `groundTexture`: entry 0 for
// levels 0 and 3, 1 for levels 1 and 4, 2 for level 2, and a random entry for every later level
// (drawn again on every load). A list too short for the level's entry falls back to entry 0; an
// empty one leaves the ground as it is. Both say so in the log.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class SceneObject;

class TexrtureChanger : public Component {
public:
    // The ground object whose material is dressed; empty: the terrain of the track this
    // component's object (or a parent) builds.
    Ref<SceneObject> groundMaterial;
    std::vector<AssetRef> groundTexture;
    int random = 0;
    int selectedLevel = 0;

    // The entry of a list of `count` textures that a level uses, given the random draw; -1 for
    // an empty list.
    static int textureIndexFor(int level, int count, int randomIndex);

    void onEnable() override;

private:
    SceneObject* ground() const;
    bool dressed = false;
};

}  // namespace ks
