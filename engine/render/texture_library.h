#pragma once
// TextureLibrary: pictures by content asset name, decoded once per engine and shared by every
// material that names them. A few textures are made in code: "builtin:road" (asphalt with edge
// lines and a dashed centre line), "builtin:checker" and "builtin:grass". The surfaces and
// effect sprites the build generates live under "generated/textures/"; one missing from the
// content folder (a build that skipped the generator) is made in code, with a warning.
#include <string>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"

namespace ks {

class TextureLibrary : public EngineService {
public:
    explicit TextureLibrary(Engine& engine) : owner(engine) {}
    // The picture with the name, or nullptr (with one warning) when it cannot be loaded.
    ImagePtr texture(const std::string& name);

private:
    Engine& owner;
    std::unordered_map<std::string, ImagePtr> cache;
};

// The built-in pictures, made in code (nullptr for an unknown name).
ImagePtr builtinTexture(const std::string& name);
// The content name of a generated texture: "generated/textures/<name>.png".
std::string generatedTexture(const std::string& name);
// The sky's cloud layer.
inline const std::string kCloudTexture = "generated/textures/clouds.png";

}  // namespace ks
