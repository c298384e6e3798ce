#pragma once
// AdsConfiguration: the "configuration" and "development" sections of content/settings/ads.json
// (SDK key, ad-unit ids, test devices, start-up initialisation). Secrets stay in memory only.
#include <filesystem>
#include <string>
#include <vector>

namespace ks {

struct AdsConfiguration {
    std::string sdkKey;
    std::string interstitial;
    std::string rewarded;
    std::string banner;
    std::string mediumRectangle;
    std::string appOpen;
    std::vector<std::string> testDevices;
    // Initialise the wrapper when it starts, with the stored consent answer.
    bool initializeAtStartup = false;

    // Reads the file; missing or wrongly typed entries stay empty with a warning that names the
    // entry, never its value.
    static AdsConfiguration read(const std::filesystem::path& file);
};

}  // namespace ks
