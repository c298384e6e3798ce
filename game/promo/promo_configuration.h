#pragma once
// PromoConfiguration: content/settings/promo.json, where the other-games promotion comes from
// (the content server), where its button leads (the store's page prefix), this game's own
// package name and the caps that bound what a download may cost.
#include <filesystem>
#include <string>

#include "engine/platform/image_decode.h"
#include "engine/platform/net/http_download.h"
#include "engine/platform/net/zip_images.h"

namespace ks {

struct PromoConfiguration {
    // The archive is fetched from serverAddress + bundleID + ".zip".
    std::string serverAddress;
    // A promoted game's page is storePagePrefix + its package name.
    std::string storePagePrefix;
    std::string bundleID;
    bool loadInSequence = true;
    double retrySeconds = 60;
    HttpDownloadLimits download;
    ZipImageLimits archive;
    ImageLimits image{1024, 1024, 1024LL * 1024};
    int64_t maxImageBytes = 4LL * 1024 * 1024;

    // Reads the file; a missing file or entry keeps the default with a warning (no server: no
    // promotion).
    static PromoConfiguration read(const std::filesystem::path& file);
};

}  // namespace ks
