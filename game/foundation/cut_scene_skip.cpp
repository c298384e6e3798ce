#include "game/foundation/cut_scene_skip.h"

#include <algorithm>

#include "engine/input/input.h"

namespace ks {

namespace {

// The conventional pad numbers run 0..14 (face buttons, shoulders, Back/Start, sticks, guide, d-pad).
constexpr int kGamepadButtons = 15;

}  // namespace

bool cutSceneSkipPressed(const InputService& input) {
    for (const char* key : {"return", "escape", "space", "keypad enter"})
        if (input.getKeyDown(key)) return true;
    if (input.getMouseButtonDown(0)) return true;
    const auto& touches = input.touches();
    if (std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; }))
        return true;
    for (int button = 0; button < kGamepadButtons; ++button)
        if (input.getJoystickButtonDown(button)) return true;
    return false;
}

}  // namespace ks
