/*
 * Builds a top-down camera, makes icons for racers that have no enabled MapItem, and draws a frame
 * around the picture. Creation sets up the camera, its follow script and the parent object for the
 * icons. After that, each shown frame finds a target if one is wanted, copies the settings to the
 * camera, brings the icons up to date, masks the other cameras and draws the frame. The marker
 * list ties racers to the icons made here, and iconOf, ensureIcon and refreshIcons all work from
 * it.
 */
#include "game/vehicles/minimap/mini_map_widget.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/draw/draw_list.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_rect.h"
#include "game/race/players_spawn_manager.h"
#include "game/vehicles/minimap/map_icon.h"
#include "game/vehicles/minimap/map_item.h"
#include "game/vehicles/minimap/mini_map_cam_script.h"

namespace ks {

KS_REGISTER_COMPONENT(MiniMapWidget) {
    type.field("target", &MiniMapWidget::target)
        .field("viewport", &MiniMapWidget::viewport)
        .field("area", &MiniMapWidget::area)
        .field("size", &MiniMapWidget::size)
        .field("depth", &MiniMapWidget::depth)
        .field("iconSize", &MiniMapWidget::iconSize)
        .field("playerColor", &MiniMapWidget::playerColor)
        .field("opponentColor", &MiniMapWidget::opponentColor)
        .field("backgroundColor", &MiniMapWidget::backgroundColor)
        .field("frameColor", &MiniMapWidget::frameColor)
        .field("frameWidth", &MiniMapWidget::frameWidth)
        .field("opponentTag", &MiniMapWidget::opponentTag)
        .field("followSpawnedPlayer", &MiniMapWidget::followSpawnedPlayer)
        .op("setTarget", &MiniMapWidget::setTarget);
}

namespace {
// Below the UI's list: panels opened over the race (pause) cover the map and its frame alike.
constexpr int kFrameOverlayLayer = -10;

// Clamping comes first so that a channel outside 0..1 can't overflow the byte. Adding 0.5 rounds
// to the nearest value: 0.85 gives 216.75 + 0.5 = 217.25, stored as 217.
uint8_t byteOf(float channel) { return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void MiniMapWidget::onCreate() {
    SceneObject& cameraObject = engine().createObject("MiniMapCamera", &object());
    // Pitch 90 points the lens straight down. The follow step keeps the follower's own height, so
    // the height set here lasts while x and z change.
    cameraObject.transform().setPositionAndRotation(Vec3(0, map_icon::kCameraHeight, 0), quatFromEuler(Vec3(90, 0, 0)));
    Camera* camera = cameraObject.addComponent<Camera>();
    camera->projection = Projection::Orthographic;
    camera->orthographicSize = size;
    camera->viewport = viewport;
    camera->depth = depth;
    camera->nearClip = 1;
    // The view reaches 300 units below height zero, so ground lower than the origin is still
    // inside the clip range.
    camera->farClip = map_icon::kCameraHeight + 300;
    camera->clearFlags = ClearFlags::SolidColor;
    camera->clearColor = backgroundColor;
    lens = camera;
    auto* script = cameraObject.addComponent<MiniMapCamScript>();
    script->miniMapCam = camera;
    script->miniMapCamSize = size;
    script->target = target;
    follower = script;
    iconRoot = &engine().createObject("MiniMapIcons", &object());
}

void MiniMapWidget::setTarget(SceneObject* player) {
    target = player;
    // Before onCreate there is no follower yet; onCreate then copies the stored target into the
    // one it makes.
    if (follower) follower->target = target;
    refreshIcons();
}

void MiniMapWidget::onEnable() {
    if (iconRoot) iconRoot->setActive(true);
}

void MiniMapWidget::onDisable() {
    if (iconRoot) iconRoot->setActive(false);
    // Once the widget is disabled, drawFrame no longer runs to clear this layer, so the last
    // frame's bars are removed here.
    if (OverlayQueue* overlay = engine().findService<OverlayQueue>()) overlay->layer(kFrameOverlayLayer).clear();
}

// Icons made by this widget are looked up first, then the racer's own MapItem. The result can be
// nullptr even for a racer with a MapItem, if its icon has not been spawned.
SceneObject* MiniMapWidget::iconOf(const SceneObject& racer) const {
    for (const Marker& marker : markers)
        if (marker.racer.get() == &racer) return marker.icon.get();
    if (const MapItem* item = racer.getComponent<MapItem>()) return item->iconinstance.get();
    return nullptr;
}

void MiniMapWidget::ensureIcon(SceneObject& racer, Color color) {
    // An enabled MapItem is enough to stop here, even before its icon exists, so the racer doesn't
    // end up with two once that item spawns its own.
    if (const MapItem* item = racer.getComponent<MapItem>(); item && item->isActiveAndEnabled()) return;
    for (const Marker& marker : markers)
        if (marker.racer.get() == &racer && marker.icon) return;
    SceneObject& icon = map_icon::create(engine(), racer, color, iconSize, {}, iconRoot.get());
    markers.push_back({&racer, &icon});
}

void MiniMapWidget::refreshIcons() {
    if (follower && follower->target != target) follower->target = target;
    // Forget racers that are gone or now carry their own marker, and drop the icons made for them.
    std::erase_if(markers, [this](const Marker& marker) {
        const MapItem* own = marker.racer ? marker.racer->getComponent<MapItem>() : nullptr;
        // The item's icon must already exist, not just the item. Until then the icon made here
        // stays, so a racer whose MapItem has just been enabled is not left unmarked.
        const bool ownIcon = own && own->isActiveAndEnabled() && own->iconinstance;
        if (marker.racer && marker.icon && !ownIcon) return false;
        if (marker.icon) engine().destroy(*marker.icon);
        return true;
    });
    if (SceneObject* player = target.get()) ensureIcon(*player, playerColor);
    if (opponentTag.empty()) return;
    for (SceneObject* group : engine().findAllWithTag(opponentTag))
        for (size_t i = 0; i < group->childCount(); ++i) {
            SceneObject& opponent = group->child(i);
            // The player may be a child of a tagged group too; it was handled above in its own
            // colour, so it is passed over here.
            if (&opponent != target.get()) ensureIcon(opponent, opponentColor);
        }
}

Vec4 MiniMapWidget::currentViewport() const {
    const UiRect* rect = area.get();
    const Screen* screen = engine().findService<Screen>();
    // An area that is not laid out yet, or a window without size, falls back to the fixed
    // viewport; the size test also prevents a division by zero below.
    if (!rect || !rect->placed() || !screen || screen->width() <= 0 || screen->height() <= 0) return viewport;
    const ScreenRect r = rect->screenRect();
    const float w = static_cast<float>(screen->width()), h = static_cast<float>(screen->height());
    // The rectangle's y runs down from the top while the viewport's runs up from the bottom, so
    // the lower edge is flipped. In a window 1000 high, y 40 and height 360 give 1 - 400 / 1000 =
    // 0.6 and a height of 0.36.
    return {r.x / w, 1 - (r.y + r.height) / h, r.width / w, r.height / h};
}

// Clears just the icon layer's bit and leaves the rest of each mask alone. Running on each shown
// frame also catches cameras created after the map.
void MiniMapWidget::hideIconLayerFromOtherCameras() {
    const RenderService* render = engine().findService<RenderService>();
    if (!render) return;
    for (Camera* camera : render->camerasByDepth())
        if (camera != lens.get() && !camera->getComponent<MiniMapCamScript>())
            camera->cullingMask &= ~(1 << map_icon::kLayer);
}

void MiniMapWidget::drawFrame() {
    DrawList& list = engine().service<OverlayQueue>().layer(kFrameOverlayLayer);
    // Clearing before the early return means that setting frameWidth to 0 also removes the bars
    // drawn earlier.
    list.clear();
    if (!lens || frameWidth <= 0) return;
    const PixelRect r = lens->pixelRect();
    const float w = static_cast<float>(frameWidth);
    // The frame lies outside the picture: with a width of 3, a picture of 200 by 100 gets an outer
    // box of 206 by 106 that starts 3 pixels further left and up.
    const float x = static_cast<float>(r.x) - w, y = static_cast<float>(r.y) - w;
    const float width = static_cast<float>(r.width) + 2 * w, height = static_cast<float>(r.height) + 2 * w;
    const uint8_t cr = byteOf(frameColor.r), cg = byteOf(frameColor.g), cb = byteOf(frameColor.b),
                  ca = byteOf(frameColor.a);
    list.addRect(nullptr, x, y, width, w, 0, 0, 1, 1, cr, cg, cb, ca);
    list.addRect(nullptr, x, y + height - w, width, w, 0, 0, 1, 1, cr, cg, cb, ca);
    // The side bars leave out the rows covered by the top and bottom bars. Overlapping corners
    // would blend a translucent colour twice.
    list.addRect(nullptr, x, y + w, w, height - 2 * w, 0, 0, 1, 1, cr, cg, cb, ca);
    list.addRect(nullptr, x + width - w, y + w, w, height - 2 * w, 0, 0, 1, 1, cr, cg, cb, ca);
}

void MiniMapWidget::onLateFrame() {
    // The map's lens, icons and frame exist only to be drawn.
    if (!engine().framesShown()) return;
    if (!target && followSpawnedPlayer)
        if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get(); spawn && spawn->player)
            setTarget(spawn->player.get());
    if (lens) {
        // Copied on each shown frame, so changes to the fields, the HUD layout or the window size
        // reach the live camera.
        lens->viewport = currentViewport();
        lens->orthographicSize = size;
        lens->depth = depth;
        lens->clearColor = backgroundColor;
    }
    refreshIcons();
    hideIconLayerFromOtherCameras();
    // Must follow the viewport update, because the bars are placed from the lens's pixel
    // rectangle.
    drawFrame();
}

}  // namespace ks
