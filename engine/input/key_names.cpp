/*
 * Folds key names written in varying case, spacing and wording into one spelling, so that plain
 * string comparison is enough to match them. keyNameOf and isKnownKeyName pass their input through
 * normalizeKeyName, while isCanonicalKeyName tests the same rules without building a string. Both
 * sides read kAliases, so a new entry changes what is produced and what is accepted.
 */
#include "engine/input/key_names.h"

#include <SDL2/SDL_keyboard.h>

#include <array>
#include <cctype>
#include <utility>

namespace ks {

namespace {
// The lookup runs once, so a right-hand name must not itself be an alias. Left-hand names must be
// lower case with single spaces, since they are compared after folding.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kAliases{{
    {"left control", "left ctrl"},
    {"right control", "right ctrl"},
    {"leftcontrol", "left ctrl"},
    {"rightcontrol", "right ctrl"},
    {"leftshift", "left shift"},
    {"rightshift", "right shift"},
    {"esc", "escape"},
    {"enter", "return"},
    {"uparrow", "up"},
    {"downarrow", "down"},
    {"leftarrow", "left"},
    {"rightarrow", "right"},
    {"up arrow", "up"},
    {"down arrow", "down"},
    {"left arrow", "left"},
    {"right arrow", "right"},
}};
}  // namespace

std::string normalizeKeyName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    bool pendingSpace = false;
    for (char c : name) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A space is only remembered here and written before the next visible character, so
            // runs shrink and the ends are trimmed: "  Left   Control " becomes "left control",
            // then "left ctrl".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out.push_back(' ');
        pendingSpace = false;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    for (const auto& [alias, canonical] : kAliases)
        if (out == alias) return std::string(canonical);
    return out;
}

bool isCanonicalKeyName(std::string_view name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    char previous = 0;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if ((std::isspace(u) && (c != ' ' || previous == ' ')) || std::tolower(u) != u) return false;
        previous = c;
    }
    for (const auto& entry : kAliases)
        if (name == entry.first) return false;
    return true;
}

std::string keyNameOf(SDL_Keycode key) {
    const char* name = SDL_GetKeyName(key);
    if (!name || !*name) return {};
    return normalizeKeyName(name);
}

std::string joystickButtonName(int number) { return "joystick button " + std::to_string(number); }

std::string mouseButtonName(int number) { return "mouse " + std::to_string(number); }

bool isKnownKeyName(std::string_view name) {
    const std::string canonical = normalizeKeyName(name);
    if (canonical.empty()) return false;
    if (canonical.rfind("joystick button ", 0) == 0 || canonical.rfind("mouse ", 0) == 0) return true;
    return SDL_GetKeyFromName(canonical.c_str()) != SDLK_UNKNOWN;
}

}  // namespace ks
