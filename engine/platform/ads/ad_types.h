#pragma once
// The vocabulary shared by every ad service: the five formats, the screen positions banners are
// placed at, and the events a service reports back.
#include <cstdint>
#include <string>
#include <string_view>

namespace ks {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MediumRectangle };

// Screen positions in the mediation network's own numbering (6 bottom left, 8 bottom right).
enum class AdPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    CenterLeft = 3,
    Centered = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

enum class AdEventKind { Initialized, Loaded, LoadFailed, Displayed, DisplayFailed, Hidden, Reward, Revenue };

// One callback of the service. `showId` ties display, reward, revenue and hidden events to the
// show() call that started them (0 for load and initialisation events).
struct AdEvent {
    AdEventKind kind = AdEventKind::Initialized;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    uint64_t showId = 0;
    double revenue = 0;       // Revenue: the amount earned, in dollars
    std::string error;        // LoadFailed, DisplayFailed: the reason
};

// Returns a format's name ("Interstitial", "Rewarded", ...).
std::string_view adFormatName(AdFormat format);
// Returns an event kind's name ("Loaded", "Reward", ...).
std::string_view adEventName(AdEventKind kind);
// True for the formats shown full screen (interstitial, rewarded, app-open).
bool isFullScreen(AdFormat format);
// Returns the position for a network position code, or TopCenter for a code out of range.
AdPosition adPositionFromCode(int code);

}  // namespace ks
