/*
 * Places text in a box in two stages: breakLines gives each character a pen position on a line,
 * and layoutText turns those lines into glyph quads once the size is settled. Between them,
 * measure gives the extent, which best fit tests against the box for one trial size after another.
 * Positions are in canvas units, converted from the atlas's baked pixels by a scale that fontsFor
 * works out.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font_atlas.h"

namespace ks {

namespace {
struct Item {
    uint32_t codePoint;
    int run;
    float x;        // pen position on its line, canvas units
    float advance;  // canvas units
};

struct Fonts {
    const FontAtlas* regular = nullptr;
    const FontAtlas* bold = nullptr;
    float unitsPerPixel = 1;  // baked pixels to canvas units
    const FontAtlas* of(bool isBold) const { return isBold && bold ? bold : regular; }
};

Fonts fontsFor(FontLibrary& library, const TextLayoutRequest& request, float fontSize, bool needBold) {
    Fonts fonts;
    const float pixels = std::max(1.0f, fontSize * request.pixelScale);
    fonts.regular = library.atlas(request.fontAsset, false, pixels);
    if (needBold) fonts.bold = library.atlas(request.fontAsset, true, pixels);
    // With bold standing in, a null `regular` means no atlas was obtained at all, so layoutText
    // tests just that.
    if (!fonts.regular) fonts.regular = fonts.bold;
    // Taken from the size the atlas really has, not the size asked for: at font size 14, an atlas
    // of 28 pixels gives 0.5 units per pixel and one of 32 gives 0.4375.
    if (fonts.regular) fonts.unitsPerPixel = fontSize / float(fonts.regular->pixelSize());
    return fonts;
}

// Breaks the items into lines no wider than `width` (when wrapping).
std::vector<std::vector<Item>> breakLines(const std::vector<TextRun>& runs, const Fonts& fonts, float width, bool wrap) {
    std::vector<std::vector<Item>> lines(1);
    float x = 0;
    for (int r = 0; r < int(runs.size()); ++r) {
        const FontAtlas* atlas = fonts.of(runs[r].bold);
        for (uint32_t cp : runs[r].codePoints) {
            if (cp == '\n') {
                lines.emplace_back();
                x = 0;
                continue;
            }
            if (cp == '\r') continue;
            const float advance = atlas->glyph(cp).advance * fonts.unitsPerPixel;
            auto& line = lines.back();
            // Spaces may run past the edge, and an empty line takes any character, so a box
            // narrower than one glyph still gets one per line. With advances of 1 and width 4, "ab
            // cd" overflows at d: c is carried over and the lines become "ab" and "cd".
            if (wrap && cp != ' ' && !line.empty() && x + advance > width + 1e-3f) {
                // Move the word being written to a new line, or break it when it fills a line alone.
                size_t wordStart = line.size();
                while (wordStart > 0 && line[wordStart - 1].codePoint != ' ') --wordStart;
                std::vector<Item> carried;
                if (wordStart > 0) carried.assign(line.begin() + wordStart, line.end());
                if (wordStart > 0) line.resize(wordStart);
                while (!line.empty() && line.back().codePoint == ' ') line.pop_back();
                // May reallocate `lines`, so `line` must not be used from here on.
                lines.emplace_back();
                x = 0;
                for (Item item : carried) {
                    item.x = x;
                    x += item.advance;
                    lines.back().push_back(item);
                }
            }
            // Also true right after a line feed, so spaces there are dropped too; the first line
            // keeps its leading ones.
            if (cp == ' ' && lines.back().empty() && lines.size() > 1 && wrap) continue;  // no leading space after a wrap
            lines.back().push_back({cp, r, x, advance});
            x += advance;
        }
    }
    return lines;
}

// Trailing spaces don't count, so they neither shift aligned lines nor make best fit fail.
float lineWidth(const std::vector<Item>& line) {
    size_t end = line.size();
    while (end > 0 && line[end - 1].codePoint == ' ') --end;
    return end == 0 ? 0 : line[end - 1].x + line[end - 1].advance;
}

struct Measured {
    std::vector<std::vector<Item>> lines;
    float width = 0;
    float height = 0;
    float lineHeight = 0;
};

Measured measure(const TextLayoutRequest& request, const Fonts& fonts) {
    Measured m;
    m.lines = breakLines(request.runs, fonts, request.boxSize.x, request.wrap);
    m.lineHeight = fonts.regular->lineHeight() * fonts.unitsPerPixel * request.lineSpacing;
    for (const auto& line : m.lines) m.width = std::max(m.width, lineWidth(line));
    m.height = m.lineHeight * float(m.lines.size());
    return m;
}
}  // namespace

TextLayout layoutText(FontLibrary& library, const TextLayoutRequest& request) {
    TextLayout layout;
    const bool needBold = std::any_of(request.runs.begin(), request.runs.end(), [](const TextRun& r) { return r.bold; });
    float fontSize = request.fontSize;
    Fonts fonts = fontsFor(library, request, fontSize, needBold);
    if (!fonts.regular) return layout;
    Measured m = measure(request, fonts);
    if (request.bestFit) {
        // The largest whole size in [minSize, maxSize] that fits; the smallest when none does.
        int low = std::max(1, request.minSize), high = std::max(low, request.maxSize);
        int best = low;
        // Assumes that a smaller size fits whenever a larger one does. From 10 to 40 it tries 25;
        // if that fits, 33, otherwise 17.
        while (low <= high) {
            const int mid = (low + high) / 2;
            Fonts trial = fontsFor(library, request, float(mid), needBold);
            if (!trial.regular) break;
            const Measured tm = measure(request, trial);
            if (tm.width <= request.boxSize.x + 1e-3f && tm.height <= request.boxSize.y + 1e-3f) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        fontSize = float(best);
        // The last size tried need not be the best one, so fonts and lines are made again.
        fonts = fontsFor(library, request, fontSize, needBold);
        if (!fonts.regular) return layout;
        m = measure(request, fonts);
    }
    layout.fontSize = fontSize;
    layout.lineCount = int(m.lines.size());
    layout.size = {m.width, m.height};

    // Relies on the enum's order, three columns per row: MiddleRight is 5, giving column 2 and row
    // 1.
    const int column = int(request.alignment) % 3;
    const int row = int(request.alignment) / 3;
    // y runs up, so this is the top edge of the first line: middle-aligned text 20 high in a box
    // of 30 starts at 25.
    const float top = row == 0 ? request.boxSize.y
                      : row == 1 ? (request.boxSize.y + m.height) * 0.5f
                                 : m.height;
    for (size_t l = 0; l < m.lines.size(); ++l) {
        const auto& line = m.lines[l];
        const float width = lineWidth(line);
        const float left = column == 0 ? 0 : column == 1 ? (request.boxSize.x - width) * 0.5f : request.boxSize.x - width;
        const float lineTop = top - m.lineHeight * float(l);
        for (const Item& item : line) {
            if (item.codePoint == ' ') continue;
            const TextRun& run = request.runs[item.run];
            const FontAtlas* atlas = fonts.of(run.bold);
            // The bold atlas may have another baked size and then needs its own scale to match.
            const float scale = fonts.of(run.bold)->pixelSize() == fonts.regular->pixelSize()
                                    ? fonts.unitsPerPixel
                                    : fontSize / float(atlas->pixelSize());
            const float baseline = lineTop - atlas->ascent() * scale;
            const Glyph& g = atlas->glyph(item.codePoint);
            if (g.x1 <= g.x0) continue;
            PlacedGlyph placed;
            // Glyph y runs down from the baseline, so y1 is the lower edge.
            placed.box.min = {left + item.x + g.x0 * scale, baseline - g.y1 * scale};
            placed.box.size = {(g.x1 - g.x0) * scale, (g.y1 - g.y0) * scale};
            placed.uv0 = {g.u0, g.v0};
            placed.uv1 = {g.u1, g.v1};
            placed.color = run.color;
            placed.texture = atlas->picture();
            layout.glyphs.push_back(std::move(placed));
        }
    }
    return layout;
}

}  // namespace ks
