#pragma once
// MiniMapWidget: the race minimap. A second, top-down orthographic camera drawn in a corner of
// the screen over the chase view, centred on the player and turned with the player's heading,
// with an arrow for the player and one for each opponent (the children of the object tagged
// "Enemy"). Racers that carry their own MapItem keep their own icon. The icon layer is hidden
// from every camera that is not a minimap camera, and a thin frame is drawn around the map.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class Camera;
class MiniMapCamScript;
class UiRect;

class MiniMapWidget : public Component {
public:
    Ref<SceneObject> target;                  // the player
    Vec4 viewport{0.78f, 0.6f, 0.2f, 0.36f};  // screen rectangle, 0..1 from the bottom-left
    // A HUD rectangle the map fills instead of `viewport`, so it keeps its place among the HUD's
    // widgets on a screen of any shape.
    Ref<UiRect> area;
    float size = 60;                          // half the map's height, metres
    float depth = 10;                         // draws over cameras of lower depth
    float iconSize = 8;                       // metres across
    Color playerColor{0, 1, 0, 1};
    Color opponentColor{1, 0.15f, 0.1f, 1};
    Color backgroundColor{0.1f, 0.12f, 0.1f, 1};
    Color frameColor{1, 1, 1, 0.85f};
    int frameWidth = 3;                       // pixels; 0 = no frame
    std::string opponentTag = "Enemy";
    bool followSpawnedPlayer = false;         // with no target, follow the player the race setup created

    // --- use
    // Points the map at a racer (the player).
    void setTarget(SceneObject* player);
    // The map's camera.
    Camera* mapCamera() const { return lens.get(); }
    // The icon following a racer, or nullptr.
    SceneObject* iconOf(const SceneObject& racer) const;
    // Creates and removes icons so that the player and every opponent have exactly one; runs
    // every frame, callable at once after a spawn.
    void refreshIcons();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

private:
    struct Marker {
        Ref<SceneObject> racer;
        Ref<SceneObject> icon;
    };
    void ensureIcon(SceneObject& racer, Color color);
    void hideIconLayerFromOtherCameras();
    void drawFrame();
    // `viewport`, or the window rectangle of `area` once the HUD has laid it out.
    Vec4 currentViewport() const;

    Ref<Camera> lens;
    Ref<MiniMapCamScript> follower;
    Ref<SceneObject> iconRoot;
    std::vector<Marker> markers;
};

}  // namespace ks
