#pragma once
// ImageCache: pictures for UI images, decoded once from content assets (PNG, JPEG, ...).
#include <map>
#include <string>

#include "engine/draw/draw_list.h"

namespace ks {

class Content;

class ImageCache {
public:
    // Asset names resolve through `content` (may be null: every asset is missing).
    explicit ImageCache(const Content* content) : content(content) {}
    // The picture of an asset, decoded on first use; nullptr (with one warning) when the asset is
    // missing, unreadable or larger than 8192 pixels on a side.
    ImagePtr get(const std::string& assetName);
    // Decodes a picture file; nullptr with the reason in `error`.
    static ImagePtr decodeFile(const std::string& path, std::string& error);

private:
    const Content* content;
    std::map<std::string, ImagePtr, std::less<>> images;  // nullptr remembers a failure
};

}  // namespace ks
