/*
 * Maps the ad enums to names, tells full-screen formats from banners and checks raw position
 * codes, all without state.
 */
#include "engine/platform/ads/ad_types.h"

namespace ks {

std::string_view adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::AppOpen: return "AppOpen";
        case AdFormat::Banner: return "Banner";
        case AdFormat::MediumRectangle: return "MediumRectangle";
    }
    // Reached when the value matches none of the cases, as a cast from an integer can produce; a
    // new format without a case ends up here too.
    return "?";
}

std::string_view adEventName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Initialized: return "Initialized";
        case AdEventKind::Loaded: return "Loaded";
        case AdEventKind::LoadFailed: return "LoadFailed";
        case AdEventKind::Displayed: return "Displayed";
        case AdEventKind::DisplayFailed: return "DisplayFailed";
        case AdEventKind::Hidden: return "Hidden";
        case AdEventKind::Reward: return "Reward";
        case AdEventKind::Revenue: return "Revenue";
    }
    return "?";
}

bool isFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

// The upper bound relies on BottomRight staying the highest constant and on the codes having no
// gaps: 8 gives BottomRight, while 9 and -1 give TopCenter.
AdPosition adPositionFromCode(int code) {
    if (code < 0 || code > static_cast<int>(AdPosition::BottomRight)) return AdPosition::TopCenter;
    return static_cast<AdPosition>(code);
}

}  // namespace ks
