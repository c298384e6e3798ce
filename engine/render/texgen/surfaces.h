#pragma once
// The game's surface and effect textures, made from seeded noise so the build can write them
// (tools/texgen) and the game can remake any that are missing. The same name always gives the
// same pixels. Every surface tiles (its left edge continues its right, its top its bottom); the
// effect sprites fade to clear before their edges; the screen mud ("mud_splash") is heaviest at them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/draw_list.h"

namespace ks::texgen {

// Every texture the generator makes, by name ("asphalt", "grass", "smoke", ...).
const std::vector<std::string>& textureNames();
// The picture with the name; an empty picture (0 x 0) for a name it does not make.
Image makeTexture(std::string_view name);

}  // namespace ks::texgen
