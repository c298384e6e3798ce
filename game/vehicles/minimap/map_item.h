#pragma once
// MapItem: the minimap marker a racer carries. When it first runs it spawns its icon (from the
// icon template, or the standard arrow when none is set), shows `mapicon` on it, tints it
// `iconColor` and makes the icon follow the racer. The icon hides while the item is disabled and
// goes with the item.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class MapItem : public Component {
public:
    TemplateRef icon;                 // the icon template; empty = the standard arrow
    AssetRef mapicon;                 // the icon's picture
    Color iconColor{0, 1, 0, 1};
    Vec3 spawnPosition{0, 0, 0};      // where a template icon first appears
    float iconSize = 8;               // metres across, for the standard arrow
    Ref<SceneObject> iconinstance;    // the spawned icon

    // Spawns the icon if it has none yet; returns it (nullptr when the template fails).
    SceneObject* spawnIcon();

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace ks
