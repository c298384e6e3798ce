/*
 * Builds the promotion settings by laying the values of a JSON file over the defaults in the
 * struct. Each entry is read on its own, so one bad value costs only that value and the rest still
 * apply. The result is always usable as a struct, even when the file could not be read.
 */
#include "game/promo/promo_configuration.h"

#include "engine/core/content.h"
#include "engine/core/log.h"

namespace ks {

namespace {

// Leaves the target untouched unless the conversion succeeds, which is how defaults survive. A
// missing key returns without a warning; a value of the wrong type, such as a string where a
// number belongs, is logged.
template <class T>
void readValue(const nlohmann::json& section, const char* key, T& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        Log::warning(std::string("settings/promo.json: ") + key + ": wrong type; the default is kept");
    }
}

}  // namespace

PromoConfiguration PromoConfiguration::read(const std::filesystem::path& file) {
    PromoConfiguration config;
    std::string error;
    const auto document = Content::readJsonFile(file, error);
    // A document that parses but is, say, an array has no error text of its own, so the warning
    // supplies one.
    if (!document || !document->is_object()) {
        Log::warning("promotion configuration: " + (error.empty() ? std::string("not a JSON object") : error) +
                     "; no promotion is downloaded");
        return config;
    }
    const nlohmann::json& json = *document;
    readValue(json, "serverAddress", config.serverAddress);
    readValue(json, "storePagePrefix", config.storePagePrefix);
    readValue(json, "bundleID", config.bundleID);
    readValue(json, "loadInSequence", config.loadInSequence);
    readValue(json, "retrySeconds", config.retrySeconds);
    // A "limits" entry that is absent or not an object is passed over, and the default caps stand.
    if (auto limits = json.find("limits"); limits != json.end() && limits->is_object()) {
        readValue(*limits, "connectTimeoutMs", config.download.connectTimeoutMs);
        readValue(*limits, "totalTimeoutMs", config.download.totalTimeoutMs);
        readValue(*limits, "maxDownloadBytes", config.download.maxBodyBytes);
        readValue(*limits, "maxEntries", config.archive.maxEntries);
        readValue(*limits, "maxEntryBytes", config.archive.maxEntryBytes);
        readValue(*limits, "maxTotalBytes", config.archive.maxTotalBytes);
        readValue(*limits, "maxRatio", config.archive.maxRatio);
        readValue(*limits, "maxImageBytes", config.maxImageBytes);
        readValue(*limits, "maxImageSide", config.image.maxWidth);
        // One side length bounds both directions: 2048 allows 2048 by 2048. The pixel cap stays
        // separate, so larger pictures also need "maxImagePixels" raised.
        config.image.maxHeight = config.image.maxWidth;
        readValue(*limits, "maxImagePixels", config.image.maxPixels);
    }
    // Zero, negative and fractional values below one second, such as 0.5, become 1, so the retry
    // wait can't shrink to nothing.
    if (config.retrySeconds < 1) config.retrySeconds = 1;
    return config;
}

}  // namespace ks
