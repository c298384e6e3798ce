#pragma once
// FontAtlas: one face baked at one pixel size into an RGBA picture (white, coverage in alpha),
// covering printable ASCII, Latin-1 and common punctuation. FontLibrary keeps the atlases the
// UI asks for, a bounded number of them.
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw/draw_list.h"

namespace ks {

class Content;

struct Glyph {
    // The quad relative to the pen on the baseline, in pixels, y down.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

class FontAtlas {
public:
    // Bakes the face of `fontData` at `pixelSize`; check ok() afterwards.
    FontAtlas(const std::vector<unsigned char>& fontData, int pixelSize);
    // True when the face could be read and baked.
    bool ok() const { return image != nullptr; }
    // The glyph of a code point, or of '?' when the atlas lacks it.
    const Glyph& glyph(uint32_t codePoint) const;
    // The picture to draw glyphs from.
    const ImagePtr& picture() const { return image; }
    // The pixel height it was baked at.
    int pixelSize() const { return size; }
    // Distance from the top of a line to the baseline, in pixels.
    float ascent() const { return ascentPixels; }
    // Height of one line, in pixels.
    float lineHeight() const { return lineHeightPixels; }

private:
    ImagePtr image;
    std::unordered_map<uint32_t, Glyph> glyphs;
    Glyph missing;
    int size = 0;
    float ascentPixels = 0;
    float lineHeightPixels = 0;
};

class FontLibrary {
public:
    // Fonts named in content resolve through `content` (may be null: DejaVu only).
    explicit FontLibrary(const Content* content) : content(content) {}
    // The atlas of a face (asset name, may be empty for DejaVu) at about `pixelSize` pixels; the
    // size is rounded to a bakeable step, so the caller scales by requested / pixelSize().
    // nullptr when no font file can be read.
    const FontAtlas* atlas(const std::string& assetName, bool bold, float pixelSize);
    // The baked size used for a requested size.
    static int bakeSize(float pixelSize);
    // How many atlases were baked so far (a steady screen stops baking).
    int bakes() const { return bakeCount; }

private:
    struct Face {
        std::vector<unsigned char> data;
        bool failed = false;
    };
    const Face& face(const std::string& assetName, bool bold);
    const Content* content;
    std::map<std::string, Face> faces;
    struct Entry {
        std::string key;
        std::unique_ptr<FontAtlas> atlas;
    };
    std::list<Entry> atlases;  // most recently used first
    size_t keptPixels = 0;     // atlas pixels held in `atlases`
    int bakeCount = 0;
};

}  // namespace ks
