/*
 * Collects keyboard, mouse, touch and gamepad input and presents it to game code as a state that
 * changes once per frame. handleEvent translates SDL events into calls to the queue methods, which
 * scripted input can also use, and beginFrame drains those queues into the state the getters read.
 * Mouse and pad buttons are stored as named keys in the same table as the keyboard, so one set of
 * press and release rules covers them all. Pressed and released answers come from comparing a
 * stored frame number with the current one. Pad sticks and acceleration bypass the queues:
 * GamepadSet updates them as soon as the event is handled.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/draw/draw_list.h"
#include "engine/input/key_names.h"
#include "engine/platform/sdl_events.h"

namespace ks {

namespace {
constexpr int64_t kMouseFinger = std::numeric_limits<int64_t>::min() + 1;
// Turns pixels and wheel steps into axis units: 10 pixels of movement read as 1.0. The result is
// not clamped, so fast movement goes beyond 1.
constexpr float kMouseAxisScale = 0.1f;
}  // namespace

// A headless engine still gets the event listener, so fed events work, but it never starts SDL's
// controller and sensor subsystems.
InputService::InputService(Engine& engine) : engine(engine) {
    engine.service<SdlEventHub>().addListener([this](const SDL_Event& event) { handleEvent(event); });
    if (!engine.headless()) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0) {
            sdlStarted = true;
            gamepads.openConnected();
        } else {
            Log::warning(std::string("input: gamepads unavailable: ") + SDL_GetError());
        }
    }
}

InputService::~InputService() {
    // The pads must be closed while the controller subsystem is still running. The `gamepads`
    // member is destroyed only after this body, which would be too late.
    gamepads.closeAll();
    if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// --- feeding

void InputService::handleEvent(const SDL_Event& event) {
    // Pad buttons enter the ordinary key queue under their joystick names. The pads see each event
    // first, and what they consume goes no further.
    const auto joystickButton = [this](int number, bool down) { queueKey(joystickButtonName(number), down); };
    if (gamepads.handle(event, joystickButton)) return;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press. Letting it through would also press a key again
            // after releaseAll had let go of it.
            if (event.key.repeat) return;
            if (std::string name = keyNameOf(event.key.keysym.sym); !name.empty())
                queueKey(name, event.type == SDL_KEYDOWN);
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger arrives on its own
            queueMouseMove(Vec2(event.motion.x, event.motion.y));
            // Relative movement is summed because several motion events can arrive between two
            // frames, while for the position only the newest matters.
            pendingMouseMove += Vec2(event.motion.xrel, event.motion.yrel);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            // Moving the pointer first makes the press or release happen where the click was, even
            // when no motion event came before it.
            queueMouseMove(Vec2(event.button.x, event.button.y));
            // SDL counts left 1, middle 2, right 3, while the game uses 0 left, 1 right, 2 middle.
            // Further buttons shift down by one, so SDL's 4 becomes 3.
            const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                               : event.button.button == SDL_BUTTON_RIGHT ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : event.button.button - 1;
            queueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            return;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            queueWheel(Vec2(event.wheel.preciseX, event.wheel.preciseY));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // a mouse SDL turned into a finger
            const Vec2 size = screenSize();
            const FingerEvent kind = event.type == SDL_FINGERDOWN   ? FingerEvent::Down
                                     : event.type == SDL_FINGERUP   ? FingerEvent::Up
                                                                    : FingerEvent::Move;
            // SDL gives finger positions as 0..1 of the window, so x = 0.5 on a 1280 wide screen
            // becomes 640.
            queueFinger(event.tfinger.fingerId, kind, Vec2(event.tfinger.x * size.x, event.tfinger.y * size.y));
            return;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                windowSize = Vec2(event.window.data1, event.window.data2);
            // Key releases that happen while another window has the focus don't arrive here, so
            // without this the keys would stay held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            return;
        default:
            return;
    }
}

void InputService::queueKey(std::string_view name, bool down) {
    // Names are normalised on the way in, so the key table holds only canonical spellings and
    // look-ups can usually match directly. A name that normalises to nothing is dropped.
    std::string canonical = normalizeKeyName(name);
    if (canonical.empty()) return;
    pendingKeys.push_back({std::move(canonical), down});
}

void InputService::queueMouseMove(Vec2 position) {
    pendingMouse = position;
    pendingMouseMoved = true;
    if (mouseAsTouch && leftButtonHeld) queueFinger(kMouseFinger, FingerEvent::Move, position);
}

void InputService::queueMouseButton(int button, bool down) {
    if (button < 0) return;
    queueKey(mouseButtonName(button), down);
    // Updated when queued, not when applied, so that moves queued before the next frame already
    // drag the finger.
    if (button == 0) leftButtonHeld = down;
    if (button == 0 && mouseAsTouch) {
        // Uses the queued position if the pointer has moved since the last frame, otherwise the
        // applied one.
        const Vec2 at = pendingMouseMoved ? pendingMouse : mouse;
        queueFinger(kMouseFinger, down ? FingerEvent::Down : FingerEvent::Up, at);
    }
}

void InputService::queueWheel(Vec2 amount) { pendingWheel += amount; }

void InputService::queueFinger(int64_t source, FingerEvent kind, Vec2 position) {
    pendingFingers.push_back({source, kind, position});
}

// An override wins over keys, stick and mouse in both getAxis and getAxisRaw. The name is matched
// exactly, including case.
void InputService::setAxisOverride(std::string_view name, float value) {
    axisOverrides[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

void InputService::clearAxisOverride(std::string_view name) { axisOverrides.erase(std::string(name)); }

// The releases are queued like ordinary input, so the next frame reports key-ups and cancelled
// touches instead of the state silently vanishing. Fingers that have already ended are skipped, as
// their last phase has been set.
void InputService::releaseAll() {
    leftButtonHeld = false;
    for (auto& [name, state] : keys)
        if (state.held) pendingKeys.push_back({name, false});
    for (const auto& finger : activeFingers)
        if (finger.touch.phase != TouchPhase::Ended && finger.touch.phase != TouchPhase::Canceled)
            pendingFingers.push_back({finger.source, FingerEvent::Cancel, finger.touch.position});
}

void InputService::applicationPaused(bool paused) {
    if (paused) releaseAll();
}

// --- the frame

void InputService::beginFrame() {
    // Must come first, because applyKeys stamps edges with this number. Real frames therefore
    // start at 1, leaving 0 to mean never.
    ++frameNumber;
    applyKeys();
    if (pendingMouseMoved) mouse = pendingMouse;
    pendingMouseMoved = false;
    // The sums gathered since the last frame become this frame's movement and start again from
    // zero, so a frame without motion reads as no movement.
    mouseMove = pendingMouseMove;
    pendingMouseMove = Vec2(0, 0);
    wheel = pendingWheel;
    pendingWheel = Vec2(0, 0);
    applyFingers();
    // Runs after applyKeys because the axes are computed from the held keys.
    updateAxes(static_cast<float>(engine.time().unscaledDeltaTime()));
}

void InputService::applyKeys() {
    for (const auto& pending : pendingKeys) {
        KeyState& state = keys[pending.name];
        // Only a change of state stamps a frame, so a repeated down or a stray up does nothing. A
        // tap that goes down and up between two frames leaves `held` false but stamps both frames:
        // getKeyDown and getKeyUp are then both true for that frame while getKey is false.
        if (pending.down && !state.held) {
            state.held = true;
            state.downFrame = frameNumber;
        } else if (!pending.down && state.held) {
            state.held = false;
            state.upFrame = frameNumber;
        }
    }
    pendingKeys.clear();
}

// Ids are reused from the bottom: with 0 and 2 taken the next finger gets 1. A finger that ended
// this frame is still in the list and keeps its id until the next frame.
int InputService::lowestFreeFingerId() const {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(activeFingers.begin(), activeFingers.end(),
                                      [id](const ActiveFinger& f) { return f.touch.fingerId == id; });
        if (!used) return id;
    }
}

void InputService::applyFingers() {
    // Fingers that ended last frame have been visible for that one frame and can go now. This has
    // to happen before new events are applied, so that their ids are free again.
    std::erase_if(activeFingers, [](const ActiveFinger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    // Every surviving finger starts the frame as stationary with no movement, and the events below
    // raise it from there. A finger whose end was put off last frame ends now.
    for (auto& finger : activeFingers) {
        finger.touch.deltaPosition = Vec2(0, 0);
        if (finger.endNextFrame) {
            finger.touch.phase = TouchPhase::Ended;
            finger.endNextFrame = false;
        } else {
            finger.touch.phase = TouchPhase::Stationary;
        }
    }
    // A finger that goes down and up between two frames still shows one Began frame; its end
    // is kept for the frame after.
    std::vector<PendingFinger> carried;
    for (const auto& pending : pendingFingers) {
        // Ended fingers are not matched, so a source that lifts and lands again within one frame
        // gets a second entry: the old touch shows Ended with id 0 while the new one shows Began
        // with id 1.
        auto it = std::find_if(activeFingers.begin(), activeFingers.end(), [&](const ActiveFinger& f) {
            return f.source == pending.source && f.touch.phase != TouchPhase::Ended &&
                   f.touch.phase != TouchPhase::Canceled;
        });
        switch (pending.kind) {
            case FingerEvent::Down: {
                if (it != activeFingers.end()) break;
                ActiveFinger finger;
                finger.source = pending.source;
                finger.touch.fingerId = lowestFreeFingerId();
                finger.touch.position = pending.position;
                finger.touch.phase = TouchPhase::Began;
                finger.touch.fromMouse = pending.source == kMouseFinger;
                if (!finger.touch.fromMouse) fingerSeen = true;
                activeFingers.push_back(finger);
                break;
            }
            case FingerEvent::Move:
                if (it == activeFingers.end()) break;
                if (it->endNextFrame) {
                    carried.push_back(pending);
                    break;
                }
                // Several moves in one frame add up: from x = 100 to 104 to 110 gives a delta of
                // 10 and position 110.
                it->touch.deltaPosition += pending.position - it->touch.position;
                it->touch.position = pending.position;
                // A finger that began this frame stays Began even if it also moved, so game code
                // doesn't miss the start of the touch.
                if (it->touch.phase == TouchPhase::Stationary) it->touch.phase = TouchPhase::Moved;
                break;
            case FingerEvent::Up:
            case FingerEvent::Cancel:
                if (it == activeFingers.end()) break;
                it->touch.position = pending.position;
                // Down and up both queued before frame 7 show as Began in frame 7 and Ended in
                // frame 8, and the finger is gone in frame 9.
                if (it->touch.phase == TouchPhase::Began) it->endNextFrame = true;
                else it->touch.phase = pending.kind == FingerEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
        }
    }
    pendingFingers = std::move(carried);
    fingers.clear();
    // Rebuilt every frame as the plain list behind touches(), without the source ids and the
    // delayed-end flag.
    for (const auto& finger : activeFingers) fingers.push_back(finger.touch);
}

// Either key of a pair counts once, so "right" and "d" together still give 1, and opposite
// directions cancel to 0.
float InputService::rawKeyAxis(std::string_view positiveA, std::string_view positiveB, std::string_view negativeA,
                               std::string_view negativeB) const {
    const auto held = [this](std::string_view name) {
        const KeyState* state = key(name);
        return state && state->held;
    };
    float value = 0;
    if (held(positiveA) || held(positiveB)) value += 1;
    if (held(negativeA) || held(negativeB)) value -= 1;
    return value;
}

void InputService::updateAxes(float seconds) {
    const float keysHorizontal = rawKeyAxis("right", "d", "left", "a");
    const float keysVertical = rawKeyAxis("up", "w", "down", "s");
    const Vec2 stick = gamepads.leftStick();
    horizontal.step(keysHorizontal, seconds);
    vertical.step(keysVertical, seconds);
    // Whichever is pushed further wins, and a tie goes to the keys: a stick at 0.4 counts only
    // while no key is held on that axis. The smoothers above take the keys alone; getAxis adds the
    // stick.
    horizontalRaw = std::abs(stick.x) > std::abs(keysHorizontal) ? stick.x : keysHorizontal;
    verticalRaw = std::abs(stick.y) > std::abs(keysVertical) ? stick.y : keysVertical;
}

// --- reading

const InputService::KeyState* InputService::key(std::string_view name) const {
    // Unattended runs never press a key: skip spelling the name out for an empty table.
    if (keys.empty()) return nullptr;
    // Tries the name as given first, which builds no string. Only a miss on a name that isn't
    // canonical pays for normalising and a second look-up. Null means the key has had no event
    // yet.
    auto it = keys.find(name);
    if (it == keys.end() && !isCanonicalKeyName(name)) it = keys.find(normalizeKeyName(name));
    return it == keys.end() ? nullptr : &it->second;
}

bool InputService::getKey(std::string_view name) const {
    const KeyState* state = key(name);
    return state && state->held;
}

bool InputService::getKeyDown(std::string_view name) const {
    const KeyState* state = key(name);
    // The frame check keeps the default stamp of 0 from matching before the first beginFrame.
    return state && state->downFrame == frameNumber && frameNumber != 0;
}

bool InputService::getKeyUp(std::string_view name) const {
    const KeyState* state = key(name);
    return state && state->upFrame == frameNumber && frameNumber != 0;
}

bool InputService::anyKeyDown() const {
    return frameNumber != 0 &&
           std::any_of(keys.begin(), keys.end(), [this](const auto& entry) { return entry.second.downFrame == frameNumber; });
}

bool InputService::anyKeyOrPadButtonDown() const {
    return frameNumber != 0 && std::any_of(keys.begin(), keys.end(), [this](const auto& entry) {
               // rfind with position 0 tests for a prefix, so this leaves out every key whose name
               // starts with "mouse ".
               return entry.second.downFrame == frameNumber && entry.first.rfind("mouse ", 0) != 0;
           });
}

// Combines the smoothed keys with the stick's current position, the larger one winning. The stick
// needs no ramp, being analogue already. Other axes have no smoothing and go on to getAxisRaw.
float InputService::getAxis(std::string_view name) const {
    if (auto it = axisOverrides.find(std::string(name)); it != axisOverrides.end()) return it->second;
    const Vec2 stick = gamepads.leftStick();
    if (name == "Horizontal") return std::abs(stick.x) > std::abs(horizontal.value) ? stick.x : horizontal.value;
    if (name == "Vertical") return std::abs(stick.y) > std::abs(vertical.value) ? stick.y : vertical.value;
    return getAxisRaw(name);
}

float InputService::getAxisRaw(std::string_view name) const {
    if (auto it = axisOverrides.find(std::string(name)); it != axisOverrides.end()) return it->second;
    if (name == "Horizontal") return horizontalRaw;
    if (name == "Vertical") return verticalRaw;
    if (name == "Mouse X") return mouseMove.x * kMouseAxisScale;
    // Window y grows downwards, so the sign is turned to make pushing the mouse away positive.
    if (name == "Mouse Y") return -mouseMove.y * kMouseAxisScale;
    if (name == "Mouse ScrollWheel") return wheel.y * kMouseAxisScale;
    if (name == "RightStick X") return gamepads.rightStick().x;
    if (name == "RightStick Y") return gamepads.rightStick().y;
    // Each unknown name is logged once, since game code may ask for it every frame. The list is
    // mutable so that this const getter can remember them.
    if (std::find(warnedAxes.begin(), warnedAxes.end(), name) == warnedAxes.end()) {
        warnedAxes.emplace_back(name);
        Log::warning("input: unknown axis '" + std::string(name) + "'");
    }
    return 0;
}

bool InputService::getMouseButton(int button) const { return getKey(mouseButtonName(button)); }
bool InputService::getMouseButtonDown(int button) const { return getKeyDown(mouseButtonName(button)); }
bool InputService::getMouseButtonUp(int button) const { return getKeyUp(mouseButtonName(button)); }
namespace {
// The pad's key names built once, so menus polling the pad every frame build no strings.
std::string_view padButtonKey(int number, std::string& spare) {
    // Returned views point into this static table and stay valid. For a number outside 0..31 the
    // name is written to the caller's `spare`, and the view lasts only as long as that string
    // does.
    static const auto names = [] {
        std::array<std::string, 32> all;
        for (size_t i = 0; i < all.size(); ++i) all[i] = joystickButtonName(int(i));
        return all;
    }();
    if (number >= 0 && size_t(number) < names.size()) return names[size_t(number)];
    spare = joystickButtonName(number);
    return spare;
}
}  // namespace

bool InputService::getJoystickButton(int number) const {
    std::string spare;
    return getKey(padButtonKey(number, spare));
}
bool InputService::getJoystickButtonDown(int number) const {
    std::string spare;
    return getKeyDown(padButtonKey(number, spare));
}

// An override comes first, then a pad's sensor, then the tilt made from the axis. That tilt always
// has length 1: an axis of 0.6 gives (0.6, -0.8, 0).
Vec3 InputService::acceleration() const {
    if (accelerationOverride) return *accelerationOverride;
    if (auto sensor = gamepads.acceleration()) return *sensor;
    const float x = std::clamp(getAxis("Horizontal"), -1.0f, 1.0f);
    return Vec3(x, -std::sqrt(std::max(0.0f, 1 - x * x)), 0);
}

bool InputService::accelerometerPresent() const {
    if (hasAccelerometer()) return true;
    // Listing device sensors needs the subsystem started by the constructor; where it didn't
    // start, only a reporting pad can count.
    if (!sdlStarted) return false;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return true;
    return false;
}

bool InputService::touchScreenInUse() const {
    // Once set this stays true for good, so later mouse use doesn't undo it.
    if (fingerSeen) return true;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    // Touchpads register as touch devices too; only a screen one counts.
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    return false;
}

bool InputService::hasAccelerometer() const { return gamepads.acceleration().has_value(); }

Vec2 InputService::screenSize() const {
    if (const auto* overlay = engine.findService<OverlayQueue>())
        return Vec2(overlay->screenWidth, overlay->screenHeight);
    // The window size stays zero until the first size-change event, which is when the fixed
    // default is needed.
    if (windowSize.x > 0 && windowSize.y > 0) return windowSize;
    return Vec2(1280, 720);
}

}  // namespace ks
