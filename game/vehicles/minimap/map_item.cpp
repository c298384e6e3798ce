#include "game/vehicles/minimap/map_item.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/vehicles/minimap/map_icon.h"
#include "game/vehicles/minimap/mini_map_follow_script.h"

namespace ks {

KS_REGISTER_COMPONENT(MapItem) {
    type.field("icon", &MapItem::icon)
        .field("mapicon", &MapItem::mapicon)
        .field("iconColor", &MapItem::iconColor)
        .field("spawnPosition", &MapItem::spawnPosition)
        .field("iconSize", &MapItem::iconSize);
}

// The icon appears on the item's first run rather than at creation: race setup disables the
// marker on vehicles that must not show on the map right after creating them.
void MapItem::onStart() { spawnIcon(); }

SceneObject* MapItem::spawnIcon() {
    if (iconinstance) return iconinstance.get();
    if (icon.empty()) {
        iconinstance = &map_icon::create(engine(), object(), iconColor, iconSize, mapicon);
        return iconinstance.get();
    }
    SceneObject* spawned = engine().instantiate(icon, spawnPosition, transform().rotation());
    if (!spawned) {
        Log::warning("MapItem: icon template '" + icon.name + "' could not be created for '" + object().name() + "'");
        return nullptr;
    }
    if (!mapicon.empty()) map_icon::setPicture(*spawned, mapicon);
    map_icon::tint(*spawned, iconColor);
    auto* follow = spawned->getComponent<MiniMapFollowScript>();
    if (!follow) follow = spawned->addComponent<MiniMapFollowScript>();
    follow->target = &object();
    iconinstance = spawned;
    return spawned;
}

void MapItem::onEnable() {
    if (iconinstance) iconinstance->setActive(true);
}

void MapItem::onDisable() {
    if (iconinstance) iconinstance->setActive(false);
}

void MapItem::onDestroy() {
    if (iconinstance) engine().destroy(*iconinstance);
}

}  // namespace ks
