#pragma once
// Where the simulated network's ads sit on the screen and how they look: the full-screen card
// with its countdown and close control, the top banner and the medium rectangle.
#include "engine/draw/draw_list.h"
#include "engine/platform/ads/ad_types.h"

namespace ks {

struct AdRect {
    float x = 0, y = 0, width = 0, height = 0;
    // True when the point lies inside.
    bool contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// What a full-screen ad shows this frame.
struct FullScreenAdView {
    AdFormat format = AdFormat::Interstitial;
    double elapsed = 0;   // seconds shown so far
    double length = 5;    // seconds until it counts as watched
    bool canClose = false;
};

// The close control of a full-screen ad on a screen of that size.
AdRect adCloseButtonRect(int screenWidth, int screenHeight);
// The place of a banner or medium rectangle at a position; an adaptive banner spans the width.
AdRect adBannerRect(AdFormat format, AdPosition position, bool adaptive, int screenWidth, int screenHeight);
// Draws a full-screen ad over the whole screen.
void paintFullScreenAd(DrawList& list, int screenWidth, int screenHeight, const FullScreenAdView& view);
// Draws a banner or medium rectangle into its place.
void paintBanner(DrawList& list, AdFormat format, const AdRect& place);

}  // namespace ks
