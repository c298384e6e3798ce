/*
 * Checks the geometry and drawing helpers of the ad overlay without an engine or a window. Banner
 * and close-button rectangles are computed from a screen size in pixels and compared with the
 * screen's edges, and the pixel font is judged by the triangles it adds to a DrawList.
 */
#include <gtest/gtest.h>

#include "engine/platform/ads/ad_overlay_painter.h"
#include "engine/platform/ads/pixel_font.h"

namespace ks {
namespace {

TEST(AdOverlayPainter, BannersSitAtTheCornersTheGameAsksFor) {
    struct Case {
        AdFormat format;
        AdPosition position;
        bool adaptive;
        float left, top, right, bottom;  // -1: not checked
    };
    const Case cases[] = {
        {AdFormat::Banner, AdPosition::TopCenter, true, 0, 0, 1280, -1},
        {AdFormat::MediumRectangle, AdPosition::BottomRight, false, -1, -1, 1280, 720},
        {AdFormat::MediumRectangle, AdPosition::BottomLeft, false, 0, -1, -1, 720},
        {AdFormat::MediumRectangle, AdPosition::TopLeft, false, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        // Far edges are compared as x plus width and y plus height, so a right-aligned box must
        // end exactly at 1280 whatever width it has.
        const AdRect r = adBannerRect(c.format, c.position, c.adaptive, 1280, 720);
        const int code = static_cast<int>(c.position);
        if (c.left >= 0) { EXPECT_FLOAT_EQ(r.x, c.left) << code; }
        if (c.top >= 0) { EXPECT_FLOAT_EQ(r.y, c.top) << code; }
        if (c.right >= 0) { EXPECT_FLOAT_EQ(r.x + r.width, c.right) << code; }
        if (c.bottom >= 0) { EXPECT_FLOAT_EQ(r.y + r.height, c.bottom) << code; }
        EXPECT_GT(r.width, 0) << code;
        EXPECT_LE(r.height, 720) << code;
    }
    const AdRect fixed = adBannerRect(AdFormat::Banner, AdPosition::TopCenter, false, 1280, 720);
    EXPECT_LT(fixed.width, 1280);
    EXPECT_FLOAT_EQ(fixed.x + fixed.width / 2, 640);
}

TEST(AdOverlayPainter, TheCloseControlLiesInsideTheScreenAtTheTopRight) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{640, 1136}, std::pair{3840, 2160}}) {
        const AdRect close = adCloseButtonRect(w, h);
        EXPECT_GT(close.x, w / 2);
        EXPECT_LE(close.x + close.width, w);
        EXPECT_GE(close.y, 0);
        // Integer division: at 1280 by 720 the control must end above y = 180.
        EXPECT_LT(close.y + close.height, h / 4);
    }
}

TEST(PixelFont, DrawsKnownCharactersAndSkipsUnknownOnes) {
    DrawList known, unknown;
    drawPixelText(known, "I", 0, 0, 2, {255, 255, 255, 255});
    drawPixelText(unknown, "~", 0, 0, 2, {255, 255, 255, 255});
    // "I" is a top bar, five single dots and a bottom bar: seven runs.
    EXPECT_EQ(known.indices.size() / 6, 7u);
    EXPECT_TRUE(unknown.indices.empty());
    // At scale 2 the width 22 is 11 font pixels, which fits two glyphs of five with one gap
    // between them and none after the last.
    EXPECT_FLOAT_EQ(pixelTextWidth("AB", 2), 22);
    EXPECT_EQ(pixelTextWidth("", 2), 0);
}

}  // namespace
}  // namespace ks
