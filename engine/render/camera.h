#pragma once
// Camera: draws the scene from its object's pose into a rectangle of the screen. Cameras draw in
// ascending depth; a camera with a higher depth (the minimap) draws over the ones below.
// Screen pixels count from the top-left corner, like the mouse and the overlay lists; the
// viewport rectangle counts in 0..1 from the bottom-left, like the view's own coordinates.
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace ks {

enum class Projection { Perspective, Orthographic };
enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

// A ray from the camera through a point of the screen.
struct ViewRay {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
    // The point `distance` metres along the ray.
    Vec3 point(float distance) const { return origin + direction * distance; }
};

// A rectangle of the screen in pixels, x and y from the top-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Camera : public Component {
public:
    // --- settings read from content
    Projection projection = Projection::Perspective;
    float fieldOfView = 60;        // vertical, degrees
    float orthographicSize = 5;    // half the view's height in metres
    float nearClip = 0.3f;
    float farClip = 1000;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color clearColor{0.49f, 0.71f, 0.89f, 1};
    Vec4 viewport{0, 0, 1, 1};     // x, y, width, height in 0..1 of the screen, from the bottom-left
    float depth = 0;
    int cullingMask = -1;          // bit n set: draws objects on layer n

    // --- geometry
    // The world-to-view matrix (view space looks along +Z, left-handed).
    Mat4 viewMatrix() const;
    // The view-to-clip matrix for a width/height ratio.
    Mat4 projectionMatrix(float aspect) const;
    // The projection and view matrices together, for the current screen.
    Mat4 viewProjectionMatrix() const;
    // The camera's rectangle on a screen of the given size.
    PixelRect pixelRect(int screenWidth, int screenHeight) const;
    // The camera's rectangle on the current screen (the overlay size).
    PixelRect pixelRect() const;
    // Width over height of the camera's rectangle on the current screen.
    float aspect() const;
    // The ray from the camera through a screen pixel (top-left origin).
    ViewRay screenPointToRay(Vec2 pixel) const;
    // A world point on the screen: x, y in pixels from the top-left, z its distance in front of
    // the camera in metres (negative behind it).
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // True when a layer is drawn by this camera.
    bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1); }

    // The camera the game sees through: the first enabled one tagged "MainCamera", else the
    // enabled camera with the lowest depth; nullptr when none is enabled.
    static Camera* main(Engine& engine);

    void onEnable() override;
    void onDisable() override;

private:
    void screenSize(int& width, int& height) const;
};

}  // namespace ks

KS_ENUM(ks::Projection, {ks::Projection::Perspective, "Perspective"}, {ks::Projection::Orthographic, "Orthographic"});
KS_ENUM(ks::ClearFlags, {ks::ClearFlags::Skybox, "Skybox"}, {ks::ClearFlags::SolidColor, "SolidColor"},
        {ks::ClearFlags::DepthOnly, "DepthOnly"}, {ks::ClearFlags::Nothing, "Nothing"});
