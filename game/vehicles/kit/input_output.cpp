/*
 * Turns the mouse or the first finger into one pointer, measures it against a camera, and tells
 * listeners what it is doing. Each frame picks the pointer, keeps the last position, measures the
 * new one and derives speeds from the difference. A press or a release is reported as well as
 * movement. The measured fields are shared state: the next frame's speeds start from them, so they
 * must be saved before a new measurement overwrites them.
 */
#include "game/vehicles/kit/input_output.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(InputOutput) {
    type.field("isMobilePlatform", &InputOutput::isMobilePlatform).field("usedCamera", &InputOutput::usedCamera);
}

Ref<InputOutput> InputOutput::instance;

namespace {
constexpr float kWorldPointWithoutHit = 10;  // metres along the ray when it hits nothing
constexpr float kRayLength = 500;
}  // namespace

bool platformIsMobile() {
#if defined(__ANDROID__) || defined(__APPLE_IOS__)
    return true;
#else
    return false;
#endif
}

// The first tracker created becomes the shared instance, and later ones leave it alone. The mobile
// flag is only ever switched on here: a value set beforehand survives on the desktop, but cannot
// turn off a platform that reports itself as mobile.
void InputOutput::onCreate() {
    if (!instance) instance = this;
    isMobilePlatform = platformIsMobile() || isMobilePlatform;
}

// Only the tracker that holds the shared reference clears it, so destroying a second one does not
// drop the first.
void InputOutput::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

bool InputOutput::inUsedCameraScreen() const {
    return mouseViewportPoint.x >= 0 && mouseViewportPoint.x <= 1 && mouseViewportPoint.y >= 0 &&
           mouseViewportPoint.y <= 1;
}

Vec3 InputOutput::WorldToScreenPoint(const Vec3& point) const {
    const Camera* camera = usedCamera.get();
    return camera ? camera->worldToScreenPoint(point) : Vec3(0);
}

// Projects the centre and a point offset along the camera's right axis, then measures between them
// in x and y alone, because z is depth and not pixels.
float InputOutput::WorldToScreenRadius(float radius, const Vec3& sphere) const {
    const Camera* camera = usedCamera.get();
    if (!camera) return 0;
    const Vec3 centre = camera->worldToScreenPoint(sphere);
    const Vec3 edge = camera->worldToScreenPoint(sphere + camera->object().transform().right() * radius);
    return glm::length(Vec2(edge) - Vec2(centre));
}

// Listeners run in the order they subscribed. One must not subscribe another during the call,
// since growing the vector would invalidate this loop.
void InputOutput::raise(MouseState state) {
    for (const auto& listener : listeners) listener(state);
}

void InputOutput::measure(Vec2 pointer) {
    const Camera* camera = usedCamera.get();
    const InputService& input = engine().service<InputService>();
    const Vec2 screen = input.screenSize();
    mouseScreenPosition = pointer;
    mouseScreenSymmetricalPosition = pointer - screen * 0.5f;
    if (!camera) {
        // The viewport's y runs upward while pixels run downward, hence the 1 minus. On an 800 ×
        // 600 screen the pointer (200, 150) gives (0.25, 0.75). A screen without area gives -1,
        // which inUsedCameraScreen rejects.
        mouseViewportPoint = screen.x > 0 && screen.y > 0 ? Vec2(pointer.x / screen.x, 1 - pointer.y / screen.y) : Vec2(-1);
        mouseScreenRelativePosition = pointer;
        mouseScreenRelativeSymmetricalPosition = mouseScreenSymmetricalPosition;
        return;
    }
    const PixelRect rect = camera->pixelRect();
    const Vec2 corner(static_cast<float>(rect.x), static_cast<float>(rect.y));
    const Vec2 size(static_cast<float>(rect.width), static_cast<float>(rect.height));
    // For a camera rectangle at (400, 0) sized 400 × 600, the pointer (500, 150) is (100, 150)
    // from the corner and (-100, -150) from the centre.
    mouseScreenRelativePosition = pointer - corner;
    mouseScreenRelativeSymmetricalPosition = pointer - (corner + size * 0.5f);
    mouseViewportPoint = size.x > 0 && size.y > 0
                             ? Vec2((pointer.x - corner.x) / size.x, 1 - (pointer.y - corner.y) / size.y)
                             : Vec2(-1);
    mouseWordRay = camera->screenPointToRay(pointer);
    view = mouseWordRay.direction;
    const auto hit = engine().service<PhysicsWorld>().raycast(mouseWordRay.origin, mouseWordRay.direction, kRayLength);
    mouseWordPosition = hit ? hit->point : mouseWordRay.point(kWorldPointWithoutHit);
}

void InputOutput::onFrame() {
    const InputService& input = engine().service<InputService>();
    if (!usedCamera) usedCamera = Camera::main(engine());
    // A touch made from the mouse does not count as a finger, so it goes through the mouse button
    // path below.
    const bool touching = input.touchCount() > 0 && !input.touches().front().fromMouse;
    const Vec2 pointer = touching ? input.touches().front().position : input.mousePosition();
    const bool down = touching ? input.touches().front().phase == TouchPhase::Began : input.getMouseButtonDown(0);
    const bool held = touching || input.getMouseButton(0);
    const bool released = !touching && input.getMouseButtonUp(0);
    const float frameTime = static_cast<float>(engine().time().deltaTime());
    // A frame with no time (paused, or a stalled clock) has no speed: dividing by it would leave
    // infinities in the speeds, and from there in every angle that adds them up.
    if (!(frameTime > 0)) {
        mouseScreenSpeed = Vec2(0);
        mouseWordSpeed = Vec3(0);
        return;
    }
    if (released) {
        pressed = false;
        raise(MouseState::Up);
    }
    // A press measures its position but reports zero speed, because the pointer may have jumped
    // from where the last touch ended. Presses outside the camera's rectangle raise nothing.
    if (down) {
        measure(pointer);
        if (!inUsedCameraScreen()) return;
        pressed = true;
        mouseScreenSpeed = Vec2(0);
        mouseWordSpeed = Vec3(0);
        raise(MouseState::Down);
        return;
    }
    // With nothing held on a mobile platform there is no hovering pointer, so the last position
    // stays and no state is raised.
    if (!held && isMobilePlatform) {
        mouseScreenSpeed = Vec2(0);
        mouseWordSpeed = Vec3(0);
        return;
    }
    const Vec2 oldScreen = mouseScreenPosition;
    const Vec3 oldWorld = mouseWordPosition;
    measure(pointer);
    if (!inUsedCameraScreen()) {
        mouseScreenSpeed = Vec2(0);
        mouseWordSpeed = Vec3(0);
        return;
    }
    // Four pixels in 0.02 s is 200 pixels per second.
    mouseScreenSpeed = (mouseScreenPosition - oldScreen) / frameTime;
    mouseWordSpeed = (mouseWordPosition - oldWorld) / frameTime;
    pressed = held;
    const bool moved = glm::length(mouseScreenSpeed) > 0;
    raise(held ? (moved ? MouseState::PressAndMove : MouseState::PressAndStay) : (moved ? MouseState::Move : MouseState::Stay));
}

}  // namespace ks::kit
