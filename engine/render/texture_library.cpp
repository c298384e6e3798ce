/*
 * Resolves a texture name to a shared picture, trying in turn the cache, the pictures drawn here,
 * a decoded content file and the texgen generator. The outcome is cached even when it is nullptr,
 * so a name that failed is not looked up or warned about again by the same library.
 */
#include "engine/render/texture_library.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/platform/image_decode.h"
#include "engine/render/texgen/surfaces.h"

namespace ks {

namespace {

ImagePtr makeImage(int width, int height) {
    auto image = std::make_shared<Image>();
    image->width = width;
    image->height = height;
    // Every byte starts at 255, which is opaque white. Widening to size_t first keeps the product
    // from overflowing int.
    image->rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    return image;
}

void put(Image& image, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    // Rows are stored one after another with four bytes a pixel: (2, 1) in a picture 128 wide
    // starts at byte 520. Callers must keep x and y inside the picture, as nothing is checked
    // here.
    uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
}

// A cheap repeatable speckle so flat surfaces do not look like plastic.
uint8_t speckle(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<uint8_t>((h ^ (h >> 16)) & 0xff);
}

ImagePtr roadTexture() {
    // u across the road (columns), v along it (rows): one repeat holds one dash of the centre line.
    const int w = 128, h = 128;
    ImagePtr image = makeImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int noise = speckle(x, y, 1) % 18;
            // The noise is 0..17, so the surface stays within 205..222, below the 255 of the
            // painted lines.
            uint8_t grey = static_cast<uint8_t>(205 + noise);
            // At 128 wide this paints columns 5..8 and 119..122, the same distance from either
            // edge.
            const bool edgeLine = (x >= 5 && x < 9) || (x >= w - 9 && x < w - 5);
            // Columns 62..65, on the first 64 of 128 rows; the unpainted half is the gap between
            // dashes when the picture repeats.
            const bool centreLine = x >= w / 2 - 2 && x < w / 2 + 2 && y < h / 2;
            if (edgeLine || centreLine) grey = 255;
            put(*image, x, y, grey, grey, grey);
        }
    return image;
}

ImagePtr checkerTexture() {
    const int w = 64, h = 64;
    ImagePtr image = makeImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Squares are 8 texels wide, so 8 fit each way; the even count lets the pattern
            // continue across a repeat.
            const uint8_t v = ((x / 8 + y / 8) % 2) ? 255 : 40;
            put(*image, x, y, v, v, v);
        }
    return image;
}

ImagePtr grassTexture() {
    const int w = 64, h = 64;
    ImagePtr image = makeImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int n = speckle(x, y, 7) % 40;
            // Halving n (0..39) adds at most 19, giving a faint speckle of 200..219.
            const uint8_t v = static_cast<uint8_t>(200 + n / 2);
            put(*image, x, y, v, v, v);
        }
    return image;
}

}  // namespace

ImagePtr builtinTexture(const std::string& name) {
    if (name == "builtin:road") return roadTexture();
    if (name == "builtin:checker") return checkerTexture();
    if (name == "builtin:grass") return grassTexture();
    return nullptr;
}

std::string generatedTexture(const std::string& name) { return "generated/textures/" + name + ".png"; }

namespace {

// The generator's name for a generated texture's content name, or "".
std::string generatorName(const std::string& contentName) {
    const std::string prefix = "generated/textures/", suffix = ".png";
    // The length test comes first so that the subtraction in the suffix compare cannot wrap below
    // zero. It also turns away a name with nothing between prefix and suffix.
    // "generated/textures/mud.png" passes and yields "mud".
    if (contentName.size() <= prefix.size() + suffix.size() || contentName.rfind(prefix, 0) != 0 ||
        contentName.compare(contentName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "";
    return contentName.substr(prefix.size(), contentName.size() - prefix.size() - suffix.size());
}

}  // namespace

ImagePtr TextureLibrary::texture(const std::string& name) {
    auto cached = cache.find(name);
    if (cached != cache.end()) return cached->second;
    ImagePtr result = builtinTexture(name);
    std::optional<std::filesystem::path> file;
    // Built-in names are settled before this, so a content file cannot replace one.
    if (!result) file = owner.content().assetFile(name);
    if (file) {
        if (auto decoded = readImageFile(*file)) {
            result = std::make_shared<Image>();
            result->width = decoded->width;
            result->height = decoded->height;
            result->rgba = std::move(decoded->rgba);
        }
    }
    // Reached both when no file was found and when one was found but could not be decoded, so a
    // damaged generated texture is remade too.
    if (!result) {
        if (Image made = texgen::makeTexture(generatorName(name)); made.width > 0) {
            Log::warning("texture '" + name + "' is missing or unreadable in the content folder; making it in code");
            result = std::make_shared<Image>(std::move(made));
        } else if (!file) {
            Log::warning("no texture named '" + name + "' in the content folder");
        }
    }
    cache[name] = result;
    return result;
}

}  // namespace ks
