/*
 * Keeps a list of open SDL game controllers and turns their events into stick positions, an
 * accelerometer reading and numbered button edges. Device events add and remove entries, and
 * motion and sensor events overwrite the state of the pad they name, while button edges are passed
 * straight to the caller's callback and not stored. The shared `lastUsed` id links the two halves:
 * handling events moves it to the pad being played, and the stick and acceleration getters prefer
 * that pad.
 */
#include "engine/input/gamepads.h"

#include <cmath>

#include "engine/core/log.h"

namespace ks {

namespace {
constexpr float kDeadZone = 0.19f;
constexpr float kStandardGravity = 9.80665f;

// Maps a raw stick reading to -1..1 with the dead zone cut out of each axis. The lower clamp is
// needed because -32768 / 32767 falls just below -1. What remains is rescaled so output starts
// from 0 at the edge instead of jumping to 0.19: raw 16384 is about 0.5 and gives (0.5 - 0.19) /
// 0.81, about 0.38, and 32767 still gives 1.
float stickValue(Sint16 raw) {
    const float v = std::max(-1.0f, raw / 32767.0f);
    if (std::abs(v) < kDeadZone) return 0;
    return (v - std::copysign(kDeadZone, v)) / (1 - kDeadZone);
}
}  // namespace

GamepadSet::~GamepadSet() { closeAll(); }

// These numbers have to agree with the pad_button constants in the header. Buttons without a
// number give -1, which handle() drops.
int GamepadSet::buttonNumber(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 13;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 14;
        default: return -1;
    }
}

void GamepadSet::openConnected() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) open(i);
}

// Clearing the list makes a second call harmless: the destructor calls this again after an owner
// has already closed the pads.
void GamepadSet::closeAll() {
    for (auto& pad : pads)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    pads.clear();
}

void GamepadSet::open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::warning(std::string("gamepad: cannot open device: ") + SDL_GetError());
        return;
    }
    // The device index is only good for opening; later events name the pad by its instance id, so
    // that is what is stored.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (find(id)) {
        SDL_GameControllerClose(controller);  // already open; SDL counted the reference twice
        return;
    }
    Pad pad;
    pad.controller = controller;
    pad.id = id;
    // SDL sends accelerometer events only once the sensor is switched on.
    if (SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL))
        SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE);
    pads.push_back(pad);
    // A newly opened pad counts as the one in use until another pad is touched.
    lastUsed = id;
    const char* name = SDL_GameControllerName(controller);
    Log::info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

// The pointer goes into the vector, so it must not be kept across a call that opens or closes a
// pad.
GamepadSet::Pad* GamepadSet::find(SDL_JoystickID id) {
    for (auto& pad : pads)
        if (pad.id == id) return &pad;
    return nullptr;
}

bool GamepadSet::handle(const SDL_Event& event, const std::function<void(int, bool)>& button) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, while for a removed one it is an
            // instance id, so the two cases can't share a look-up.
            open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = pads.begin(); it != pads.end(); ++it)
                if (it->id == event.cdevice.which) {
                    if (it->controller) SDL_GameControllerClose(it->controller);
                    // Erasing invalidates the iterator, so the loop has to stop here. `lastUsed`
                    // may still name the removed pad; the getters then fall back to another one.
                    pads.erase(it);
                    Log::info("gamepad disconnected");
                    break;
                }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            lastUsed = event.cbutton.which;
            const int number = buttonNumber(event.cbutton.button);
            if (number >= 0) button(number, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = find(event.caxis.which);
            if (!pad) return true;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stick.x = stickValue(event.caxis.value);
            // SDL's stick y grows downwards, so it is negated to make up positive.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stick.y = -stickValue(event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX) pad->right.x = stickValue(event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) pad->right.y = -stickValue(event.caxis.value);
            // Only a stick outside its dead zone claims the pad as the one in use, so slight drift
            // on an idle pad doesn't take over from the pad being played.
            if (pad->stick != Vec2(0, 0) || pad->right != Vec2(0, 0)) lastUsed = pad->id;
            return true;
        }
        case SDL_CONTROLLERSENSORUPDATE: {
            Pad* pad = find(event.csensor.which);
            if (!pad || event.csensor.sensor != SDL_SENSOR_ACCEL) return true;
            // SDL reports the reaction to gravity in m/s^2 on the pad's axes (y out of its top
            // face, z towards the player); game code expects a phone's reading in g, which is
            // -1 on z lying face up and -1 on y held upright, with x growing as it tips right.
            const float* d = event.csensor.data;
            // Lying face up, d = (0, 9.80665, 0) gives z = -1; held upright, d = (0, 0, -9.80665)
            // gives y = -1.
            pad->acceleration = Vec3(-d[0], d[2], -d[1]) / kStandardGravity;
            return true;
        }
        default:
            return false;
    }
}

// When the last used pad is gone the first open one answers, and with no pads the stick reads as
// centred.
Vec2 GamepadSet::leftStick() const {
    for (const auto& pad : pads)
        if (pad.id == lastUsed) return pad.stick;
    return pads.empty() ? Vec2(0, 0) : pads.front().stick;
}

Vec2 GamepadSet::rightStick() const {
    for (const auto& pad : pads)
        if (pad.id == lastUsed) return pad.right;
    return pads.empty() ? Vec2(0, 0) : pads.front().right;
}

// Prefers the pad in use, then takes the first pad with a reading. A pad has none until its first
// sensor event arrives, even if it has the hardware.
std::optional<Vec3> GamepadSet::acceleration() const {
    for (const auto& pad : pads)
        if (pad.id == lastUsed && pad.acceleration) return pad.acceleration;
    for (const auto& pad : pads)
        if (pad.acceleration) return pad.acceleration;
    return std::nullopt;
}

}  // namespace ks
