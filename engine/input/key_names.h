#pragma once
// Key names as game code writes them ("a", "left", "space", "left shift", "joystick button 2",
// "mouse 0"): lower case, SDL's names plus the aliases other engines taught people.
#include <SDL2/SDL_keycode.h>

#include <string>
#include <string_view>

namespace ks {

// The canonical form of a key name: lower case, single spaces, aliases resolved
// ("Left Control" -> "left ctrl", "esc" -> "escape", "enter" -> "return").
std::string normalizeKeyName(std::string_view name);
// The canonical name of an SDL key code ("" for an unknown key).
std::string keyNameOf(SDL_Keycode key);
// The name of a joystick button by its conventional number ("joystick button 2").
std::string joystickButtonName(int number);
// The name of a mouse button, 0 left, 1 right, 2 middle ("mouse 0").
std::string mouseButtonName(int number);
// True when the name is already in canonical form (normalizeKeyName would return it unchanged).
bool isCanonicalKeyName(std::string_view name);
// True when the name is a keyboard key, a mouse button or a joystick button.
bool isKnownKeyName(std::string_view name);

}  // namespace ks
