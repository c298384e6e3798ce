/*
 * Turns the ads settings JSON into an AdsConfiguration, starting from defaults and overwriting
 * only entries that are present and have the right type. Problems are logged and never stop the
 * read, so the caller gets a usable object even when the file cannot be parsed.
 */
#include "game/ads/ads_configuration.h"

#include "engine/core/content.h"
#include "engine/core/log.h"

namespace ks {

namespace {

constexpr const char* kLabel = "settings/ads.json";

// A missing key leaves the output untouched without a warning, while a wrong type is reported by
// its place in the document, such as /configuration/units/banner, and not by its value, which may
// be secret.
void readString(const nlohmann::json& section, const char* key, const std::string& path, std::string& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (it->is_string()) out = it->get<std::string>();
    else Log::warning(std::string(kLabel) + ": " + path + "/" + key + ": expected a string");
}

}  // namespace

AdsConfiguration AdsConfiguration::read(const std::filesystem::path& file) {
    AdsConfiguration config;
    std::string error;
    const auto document = Content::readJsonFile(file, error);
    // The error text is empty when the file parsed but its top level is, say, an array, so the
    // message supplies its own reason in that case.
    if (!document || !document->is_object()) {
        Log::warning("ads configuration: " + (error.empty() ? std::string("not a JSON object") : error) +
                     "; ads stay off");
        return config;
    }
    // A section that is absent or not an object is skipped, leaving its fields at their defaults.
    if (auto section = document->find("configuration"); section != document->end() && section->is_object()) {
        readString(*section, "sdkKey", "/configuration", config.sdkKey);
        if (auto units = section->find("units"); units != section->end() && units->is_object()) {
            readString(*units, "interstitial", "/configuration/units", config.interstitial);
            readString(*units, "rewarded", "/configuration/units", config.rewarded);
            readString(*units, "banner", "/configuration/units", config.banner);
            readString(*units, "mediumRectangle", "/configuration/units", config.mediumRectangle);
            readString(*units, "appOpen", "/configuration/units", config.appOpen);
        }
        if (auto devices = section->find("testDevices"); devices != section->end()) {
            if (devices->is_array()) {
                // Bad elements are dropped one by one: a list of "a", 5, "b" yields "a" and "b"
                // and one warning.
                for (const auto& id : *devices)
                    if (id.is_string()) config.testDevices.push_back(id.get<std::string>());
                    else Log::warning(std::string(kLabel) + ": /configuration/testDevices: expected strings");
            } else {
                Log::warning(std::string(kLabel) + ": /configuration/testDevices: expected an array");
            }
        }
    }
    // Read independently of the section above, so start-up initialisation can be set even when
    // there are no ids.
    if (auto development = document->find("development"); development != document->end() && development->is_object()) {
        if (auto start = development->find("initializeAtStartup"); start != development->end()) {
            if (start->is_boolean()) config.initializeAtStartup = start->get<bool>();
            else Log::warning(std::string(kLabel) + ": /development/initializeAtStartup: expected true or false");
        }
    }
    return config;
}

}  // namespace ks
