#pragma once
// Map icons: flat markers on the minimap's own layer, seen only by the minimap camera. The
// standard icon is an arrow pointing the racer's way; an icon with a picture is a square.
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace ks {

class Engine;
class SceneObject;

namespace map_icon {

// The layer map icons live on; the minimap widget hides it from every other camera.
inline constexpr int kLayer = 28;
// The world height icons float at: above the tracks, below the minimap camera.
inline constexpr float kIconHeight = 100;
// The world height of the minimap camera: the ground stays nearer than where the default fog
// starts (120 m), so the map is not washed out.
inline constexpr float kCameraHeight = 110;

// Creates an icon object (arrow, or a square showing `picture` when given) of `size` metres,
// tinted `color`, following `racer` (MiniMapFollowScript), under `parent` (a scene root when
// null). Returns it.
SceneObject& create(Engine& engine, SceneObject& racer, Color color, float size, const AssetRef& picture = {},
                    SceneObject* parent = nullptr);
// Tints an icon made by create() or from an icon template (every mesh renderer in it).
void tint(SceneObject& icon, Color color);
// Shows a picture on an icon (every mesh renderer in it).
void setPicture(SceneObject& icon, const AssetRef& picture);

}  // namespace map_icon
}  // namespace ks
