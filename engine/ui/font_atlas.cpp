/*
 * Rasterises a fixed set of characters with stb_truetype and hands out the results by face and
 * size. FontLibrary::atlas rounds the requested size, looks for a kept atlas, and on a miss takes
 * the font bytes from face() and bakes a new FontAtlas. Font bytes stay in `faces` for the
 * library's lifetime, while atlases sit in a recency list trimmed from its back. A returned atlas
 * pointer therefore holds only until a later call evicts that entry.
 */
#include "engine/ui/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/ui/font_files.h"

// Kept private to this file so another module's copy of stb never clashes with ours.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace ks {

namespace {
struct Range {
    int first;
    int count;
};
// The order here is also the layout of `packed` in the constructor: code point 160 sits at index
// 95, right after the 95 glyphs of the first range. The ranges add up to 205 glyphs.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2013, 2}, {0x2018, 10}, {0x2026, 1}, {0x20AC, 1}};
// A race HUD alone uses a few dozen face/size pairs every frame; a cache smaller than that rebakes
// atlases every frame. The pixel budget (RGBA, about 128 MB) bounds the large bakes instead.
constexpr size_t kMaxAtlases = 96;
constexpr size_t kMaxAtlasPixels = size_t(32) << 20;
constexpr int kMaxSide = 4096;
}  // namespace

FontAtlas::FontAtlas(const std::vector<unsigned char>& fontData, int pixelSize) : size(pixelSize) {
    stbtt_fontinfo info;
    // Returning early leaves `image` null, which is what ok() reports as failure. The empty check
    // comes first because the offset lookup reads the data.
    if (fontData.empty() || !stbtt_InitFont(&info, fontData.data(), stbtt_GetFontOffsetForIndex(fontData.data(), 0)))
        return;
    int glyphCount = 0;
    for (const Range& r : kRanges) glyphCount += r.count;
    // An average glyph box is well under the em square; packing failures double the side.
    const float cell = pixelSize * 0.85f + 2;
    // At 32 px a cell is 29.2, so 205 glyphs with 10% spare need about 192,000 pixels: 256 squared
    // is too small and the first try is 512.
    int side = 64;
    while (side < kMaxSide && float(side) * side < cell * cell * glyphCount * 1.1f) side *= 2;

    std::vector<stbtt_packedchar> packed;
    std::vector<unsigned char> coverage;
    // Each try clears the coverage and the glyph records, since a failed packing may have filled
    // part of them. On success `side` keeps the size that fitted; running past kMaxSide means none
    // did.
    for (; side <= kMaxSide; side *= 2) {
        coverage.assign(size_t(side) * side, 0);
        packed.assign(glyphCount, {});
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, coverage.data(), side, side, 0, 1, nullptr)) return;
        std::vector<stbtt_pack_range> ranges;
        int offset = 0;
        for (const Range& r : kRanges) {
            stbtt_pack_range range{};
            range.font_size = float(pixelSize);
            range.first_unicode_codepoint_in_range = r.first;
            range.num_chars = r.count;
            range.chardata_for_range = packed.data() + offset;
            offset += r.count;
            ranges.push_back(range);
        }
        const int fitted = stbtt_PackFontRanges(&pack, fontData.data(), 0, ranges.data(), int(ranges.size()));
        stbtt_PackEnd(&pack);
        if (fitted) break;
    }
    if (side > kMaxSide) return;

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, float(pixelSize));
    ascentPixels = ascent * scale;
    // stb gives the descent as a negative number below the baseline, so subtracting it adds to the
    // height.
    lineHeightPixels = (ascent - descent + gap) * scale;

    // Walks the ranges in the same order as the packing did, so `offset + i` finds the record of
    // `r.first + i`.
    int offset = 0;
    for (const Range& r : kRanges) {
        for (int i = 0; i < r.count; ++i) {
            const stbtt_packedchar& p = packed[offset + i];
            Glyph g;
            g.x0 = p.xoff;
            g.y0 = p.yoff;
            g.x1 = p.xoff2;
            g.y1 = p.yoff2;
            g.u0 = p.x0 / float(side);
            g.v0 = p.y0 / float(side);
            g.u1 = p.x1 / float(side);
            g.v1 = p.y1 / float(side);
            g.advance = p.xadvance;
            glyphs[uint32_t(r.first + i)] = g;
        }
        offset += r.count;
    }
    if (auto it = glyphs.find('?'); it != glyphs.end()) missing = it->second;

    auto picture = std::make_shared<Image>();
    picture->width = side;
    picture->height = side;
    picture->rgba.resize(size_t(side) * side * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        uint8_t* px = &picture->rgba[i * 4];
        px[0] = px[1] = px[2] = 255;
        px[3] = coverage[i];
    }
    // Set last, so ok() turns true only once the metrics and glyphs are filled in.
    image = std::move(picture);
}

const Glyph& FontAtlas::glyph(uint32_t codePoint) const {
    auto it = glyphs.find(codePoint);
    return it == glyphs.end() ? missing : it->second;
}

int FontLibrary::bakeSize(float pixelSize) {
    // Larger sizes share bakes and are scaled up a little when drawn; beyond 128 pixels the
    // atlas would cost more memory than the sharpness is worth.
    const int p = std::clamp(int(std::lround(pixelSize)), 4, 128);
    // Up to 32 every size has its own bake, up to 64 sizes round down to even numbers, above that
    // to multiples of 8: 45 gives 44 and 100 gives 96.
    if (p <= 32) return p;
    if (p <= 64) return p / 2 * 2;
    return p / 8 * 8;
}

const FontLibrary::Face& FontLibrary::face(const std::string& assetName, bool bold) {
    const std::string key = assetName + (bold ? "|bold" : "|regular");
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    Face face;
    const auto file = findFontFile(content, assetName, bold);
    if (file) {
        std::ifstream in(*file, std::ios::binary);
        face.data.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (face.data.empty()) {
        // The failed face is stored as well, so the file search and this warning happen once per
        // name and weight.
        face.failed = true;
        Log::warning("ui: no font file to draw text with (DejaVuSans" + std::string(bold ? "-Bold" : "") +
                     ".ttf is installed by the setup script)");
    }
    return faces.emplace(key, std::move(face)).first->second;
}

const FontAtlas* FontLibrary::atlas(const std::string& assetName, bool bold, float pixelSize) {
    const int baked = bakeSize(pixelSize);
    const std::string key = assetName + (bold ? "|b|" : "|r|") + std::to_string(baked);
    for (auto it = atlases.begin(); it != atlases.end(); ++it)
        if (it->key == key) {
            // Splicing relinks the node without moving the atlas, so pointers handed out earlier
            // stay valid.
            if (it != atlases.begin()) atlases.splice(atlases.begin(), atlases, it);
            return atlases.front().atlas.get();
        }
    const Face& f = face(assetName, bold);
    if (f.failed) return nullptr;
    auto created = std::make_unique<FontAtlas>(f.data, baked);
    if (!created->ok()) {
        Log::warning("ui: could not bake font '" + (assetName.empty() ? std::string("DejaVuSans") : assetName) +
                     "' at " + std::to_string(baked) + " px");
        return nullptr;
    }
    ++bakeCount;
    const auto pixelsOf = [](const FontAtlas& a) {
        return a.picture() ? size_t(a.picture()->width) * size_t(a.picture()->height) : size_t(0);
    };
    // Counted before the next line moves `created` away.
    keptPixels += pixelsOf(*created);
    atlases.push_front({key, std::move(created)});
    // The newest atlas always survives, even if it alone exceeded the budget, so front() below is
    // valid. Two 4096-pixel atlases fill the budget exactly; a third evicts the oldest.
    while (atlases.size() > 1 && (atlases.size() > kMaxAtlases || keptPixels > kMaxAtlasPixels)) {
        keptPixels -= pixelsOf(*atlases.back().atlas);
        atlases.pop_back();
    }
    return atlases.front().atlas.get();
}

}  // namespace ks
