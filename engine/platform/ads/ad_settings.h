#pragma once
// AdSettings: how the simulated network behaves. Read from the "service" section of
// content/settings/ads.json, then overridden by the runner's --ads text ("fill=1,delay=0.5").
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ks {

struct AdSettings {
    // Share of load requests that get an ad (0..1).
    double fillRate = 0.9;
    // Share of shows that fail although an ad was loaded (0..1).
    double showFailRate = 0;
    // Seconds from initialize() to the Initialized event.
    double initDelay = 1;
    // Seconds from a load request to Loaded or LoadFailed.
    double loadDelay = 2;
    // Seconds a full-screen ad runs before it counts as watched (and can be closed).
    double showSeconds = 5;
    // Whether the close control is offered before the end (a rewarded ad closed early pays nothing).
    bool closeEarly = true;
    // Seconds before a banner that got no ad tries again.
    double bannerRetrySeconds = 10;

    // Reads the fields present in a JSON object; a wrong type or value keeps the current value
    // with a warning naming `label`.
    void read(const nlohmann::json& section, std::string_view label);
    // Applies "name=value,name=value" (fill, showfail, init, delay, show, close, retry); an unknown
    // name or bad value is skipped with a warning.
    void applyOverrides(std::string_view text);
};

// The settings of the "service" section of an ads settings file; defaults with a warning when
// the file is missing or broken.
AdSettings readAdSettingsFile(const std::filesystem::path& file);

}  // namespace ks
