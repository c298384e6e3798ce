#pragma once
// InputOutput: the pointer tracker of the vehicle viewer. Each frame it measures the mouse (or
// the first finger) against the camera in use: its screen position (pixels, from the top-left),
// the same from the screen's and the camera rectangle's centre and corner, its viewport point,
// the world point under it and the ray there, and how fast it moves on screen and in the world.
// A frame without time measures no speed (the speeds would divide by zero).
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace ks::kit {

enum class MouseState { Down, Stay, PressAndStay, PressAndMove, Up, Move };

class InputOutput : public Component {
public:
    // The tracker of the scene (the first one created), empty when there is none.
    static Ref<InputOutput> instance;

    bool isMobilePlatform = false;  // used where the platform does not say (the desktop)
    Ref<Camera> usedCamera;
    Vec2 mouseScreenPosition{0};
    Vec2 mouseScreenSymmetricalPosition{0};
    Vec2 mouseScreenRelativePosition{0};
    Vec2 mouseScreenRelativeSymmetricalPosition{0};
    Vec2 mouseViewportPoint{0};
    Vec3 mouseWordPosition{0};
    Vec2 mouseScreenSpeed{0};  // pixels per second
    Vec3 mouseWordSpeed{0};    // metres per second
    Vec3 view{0};
    ViewRay mouseWordRay;
    bool pressed = false;      // the primary button (or a finger) is down

    // Listeners of OnMouseState.
    void subscribeOnMouseState(std::function<void(MouseState)> listener) { listeners.push_back(std::move(listener)); }

    // True when the pointer's viewport point lies inside the camera's rectangle.
    bool inUsedCameraScreen() const;
    // A world point on the screen (pixels from the top-left, z = distance in front).
    Vec3 WorldToScreenPoint(const Vec3& point) const;
    // On screen, how far the point `radius` to the camera's right of `sphere` lies from it.
    float WorldToScreenRadius(float radius, const Vec3& sphere) const;

    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

private:
    void measure(Vec2 pointer);
    void raise(MouseState state);
    std::vector<std::function<void(MouseState)>> listeners;
};

// The platform's own answer: true on phones and tablets.
bool platformIsMobile();

}  // namespace ks::kit
