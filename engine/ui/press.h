#pragma once
// Pressing by name, as the headless runner's --press NAME@SECONDS and tests do.
#include <string_view>

namespace ks {

class Engine;

// Presses the first active UI button or toggle whose object name or path is `name`; when there
// is none, taps the key of that name through the scripted input. False (with a warning) when
// the button is not interactable or nothing of that name exists.
bool pressNamed(Engine& engine, std::string_view name);

}  // namespace ks
