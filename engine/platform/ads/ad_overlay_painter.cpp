/*
 * Lays out the simulated ads and paints them as filled rectangles and pixel text appended to a
 * DrawList. Every size starts from one scale derived from the screen, so the layout functions and
 * the full-screen painter agree on where things sit. The painters keep no state: what a frame
 * shows follows from the arguments alone, and later rectangles are added after the ones they
 * should cover. paintBanner takes its sizes from the rectangle it is given, not from the screen.
 */
#include "engine/platform/ads/ad_overlay_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/ads/pixel_font.h"

namespace ks {

namespace {

// Layout sizes are given for a 720-pixel-high screen and scaled from there.
float scaleOf(int screenWidth, int screenHeight) {
    // The tighter screen side decides: 1920x1080 gives 1.5, while a portrait 720x1280 is limited
    // by its width and gives 0.5625. The floor of 0.25 keeps text and buttons from vanishing on
    // tiny screens.
    return std::max(0.25f, static_cast<float>(std::min(screenWidth, screenHeight * 16 / 9)) / 1280.0f);
}

void fill(DrawList& list, const AdRect& r, PixelColor c) {
    list.addRect(nullptr, r.x, r.y, r.width, r.height, 0, 0, 0, 0, c.r, c.g, c.b, c.a);
}

PixelColor accentOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return {242, 162, 58, 255};
        case AdFormat::AppOpen: return {70, 170, 110, 255};
        default: return {58, 120, 220, 255};
    }
}

const char* titleOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "REWARDED VIDEO";
        case AdFormat::AppOpen: return "WELCOME BACK";
        default: return "ADVERTISEMENT";
    }
}

constexpr PixelColor kWhite{255, 255, 255, 255};
constexpr PixelColor kDark{16, 21, 31, 255};

}  // namespace

// Anchored to the top right corner; at 1280x720 the scale is 1 and the square starts at x = 1280 -
// 64 - 24 = 1192, y = 24.
AdRect adCloseButtonRect(int screenWidth, int screenHeight) {
    const float s = scaleOf(screenWidth, screenHeight);
    const float size = 64 * s;
    return {static_cast<float>(screenWidth) - size - 24 * s, 24 * s, size, size};
}

AdRect adBannerRect(AdFormat format, AdPosition position, bool adaptive, int screenWidth, int screenHeight) {
    const float s = scaleOf(screenWidth, screenHeight);
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    float width = 300 * s, height = 250 * s;
    if (format == AdFormat::Banner) {
        // Only banners heed `adaptive`; a medium rectangle stays 300x250 units.
        width = adaptive ? w : std::min(w, 728 * s);
        height = 90 * s;
    }
    // The position codes run over a 3x3 grid, row by row from the top left.
    const int code = static_cast<int>(position);
    // Code 7 gives column 1 and row 2, the bottom centre: on 1280x720 a plain 728x90 banner lands
    // at x = 276, y = 630.
    const int column = code % 3;
    const int row = code / 3;
    const float x = column == 0 ? 0 : (column == 1 ? (w - width) / 2 : w - width);
    const float y = row == 0 ? 0 : (row == 1 ? (h - height) / 2 : h - height);
    return {x, y, width, height};
}

void paintFullScreenAd(DrawList& list, int screenWidth, int screenHeight, const FullScreenAdView& view) {
    const float s = scaleOf(screenWidth, screenHeight);
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const PixelColor accent = accentOf(view.format);
    fill(list, {0, 0, w, h}, {8, 10, 16, 240});

    const AdRect card{w * 0.15f, h * 0.14f, w * 0.7f, h * 0.72f};
    fill(list, card, {28, 36, 52, 255});
    fill(list, {card.x, card.y, card.width, 12 * s}, accent);
    drawPixelTextCentered(list, titleOf(view.format), w / 2, card.y + 70 * s, 7 * s, accent);
    drawPixelTextCentered(list, "SPONSORED", w / 2, h / 2 - 30 * s, 12 * s, kWhite);
    drawPixelTextCentered(list, "A SIMULATED AD FOR TESTING", w / 2, h / 2 + 60 * s, 4 * s, {160, 170, 190, 255});

    const double left = std::max(0.0, view.length - view.elapsed);
    // A length of zero or less counts as finished, which also avoids dividing by zero.
    const double progress = view.length > 0 ? std::clamp(view.elapsed / view.length, 0.0, 1.0) : 1.0;
    const AdRect bar{card.x + 40 * s, card.y + card.height - 60 * s, card.width - 80 * s, 16 * s};
    fill(list, bar, {50, 60, 80, 255});
    fill(list, {bar.x, bar.y, bar.width * static_cast<float>(progress), bar.height}, accent);

    std::string status;
    // Rounded up so that the countdown never reads 0 while time remains: 1.8 s left shows 2, and
    // 0.2 s shows 1.
    const int seconds = static_cast<int>(std::ceil(left));
    if (left > 0)
        status = (view.format == AdFormat::Rewarded ? "REWARD IN " : (view.canClose ? "AD ENDS IN " : "CLOSE IN ")) +
                 std::to_string(seconds);
    else status = view.format == AdFormat::Rewarded ? "REWARD EARNED" : "";
    // Only a finished ad that is not rewarded leaves the status empty.
    if (!status.empty()) drawPixelText(list, status, 32 * s, 32 * s, 5 * s, kWhite);

    if (view.canClose) {
        // Uses the shared rectangle, so hit tests made against adCloseButtonRect match the button
        // on screen.
        const AdRect close = adCloseButtonRect(screenWidth, screenHeight);
        fill(list, close, kWhite);
        drawPixelTextCentered(list, "X", close.x + close.width / 2, close.y + close.height / 2, 6 * s, kDark);
        if (view.format == AdFormat::Rewarded && left > 0)
            drawPixelText(list, "CLOSING NOW GIVES NO REWARD", 32 * s, 80 * s, 3 * s, {200, 200, 210, 255});
    }
}

void paintBanner(DrawList& list, AdFormat format, const AdRect& place) {
    const char* label = format == AdFormat::Banner ? "BANNER AD" : "MEDIUM RECTANGLE";
    // Dot size of the "AD" tag: a banner 90 high gets 2.5, a rectangle 250 high 3.125, and never
    // below 1.
    const float tag = std::max(1.0f, place.height / (format == AdFormat::Banner ? 36.0f : 80.0f));
    // The label's dot size: as large as the height allows while the text keeps within the width.
    const float block = std::max(1.0f, std::min(place.height / (format == AdFormat::Banner ? 18.0f : 40.0f),
                                                place.width * 0.8f / pixelTextWidth(label, 1)));
    fill(list, place, {235, 238, 244, 255});
    // The tag's box is measured in its own dots, so the two-dot inset of its text scales with it.
    fill(list, {place.x, place.y, tag * 14, tag * 11}, {242, 162, 58, 255});
    drawPixelText(list, "AD", place.x + tag * 2, place.y + tag * 2, tag, kDark);
    drawPixelTextCentered(list, label, place.x + place.width / 2, place.y + place.height / 2, block, {40, 50, 70, 255});
}

}  // namespace ks
