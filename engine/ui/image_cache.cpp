/*
 * Turns asset names into shared RGBA pictures, decoding each name at most once per cache. get()
 * answers from its map when it can; otherwise it resolves the file, calls decodeFile and stores
 * the outcome under the name.
 */
#include "engine/ui/image_cache.h"

#include <cstring>

#include "engine/core/content.h"
#include "engine/core/log.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#include <stb_image.h>

namespace ks {

namespace {
// At this limit a picture takes 8192 x 8192 x 4 bytes, or 256 MiB.
constexpr int kMaxImageSide = 8192;
}

ImagePtr ImageCache::decodeFile(const std::string& path, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The header is checked first so a hostile file cannot ask for a huge allocation.
    if (!stbi_info(path.c_str(), &width, &height, &channels)) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        error = "picture is " + std::to_string(width) + "x" + std::to_string(height) + ", more than allowed";
        return nullptr;
    }
    // The final 4 makes stb expand any file to RGBA, while `channels` still reports the file's own
    // count. The copy below therefore sizes by 4: 100x50 gives 20,000 bytes.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->width = width;
    image->height = height;
    image->rgba.resize(size_t(width) * height * 4);
    std::memcpy(image->rgba.data(), pixels, image->rgba.size());
    stbi_image_free(pixels);
    return image;
}

ImagePtr ImageCache::get(const std::string& assetName) {
    if (assetName.empty()) return nullptr;
    if (auto it = images.find(assetName); it != images.end()) return it->second;
    ImagePtr image;
    const auto file = content ? content->assetFile(assetName) : std::nullopt;
    if (!file) {
        Log::warning("ui: image asset '" + assetName + "' not found");
    } else {
        std::string error;
        image = decodeFile(file->string(), error);
        if (!image) Log::warning("ui: image asset '" + assetName + "': " + error);
    }
    // A null result is stored too, so a bad asset is not searched for, decoded or warned about
    // again.
    images.emplace(assetName, image);
    return image;
}

}  // namespace ks
