#pragma once
// The promotion cache on disk: the folder "CP Plugin" in the game's data folder holding the
// unpacked pictures and, beside them, the archive they came from (its presence means "fetched").
// A fresh archive is downloaded to a partial file and unpacked into a staging folder; only when
// both succeed does the staging folder replace the cache, so a broken or hostile download
// leaves the last good cache as it was. These functions block: they run on a work thread.
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/image_decode.h"
#include "game/promo/promo_configuration.h"

namespace ks {

struct PromoPaths {
    std::filesystem::path dataRoot;      // the game's data folder
    std::filesystem::path cacheFolder;   // dataRoot / "CP Plugin"
    std::filesystem::path archiveFile;   // cacheFolder / (bundle + ".zip")
    std::filesystem::path partialFile;   // dataRoot / (bundle + ".zip.part")
    std::filesystem::path stagingFolder; // dataRoot / "CP Plugin.new"
    std::filesystem::path oldFolder;     // dataRoot / "CP Plugin.old"

    static PromoPaths of(const std::filesystem::path& dataRoot, const std::string& bundleID);
};

struct PromoInstallResult {
    bool ok = false;
    bool refused = false;  // the archive arrived but broke a rule (as opposed to no network)
    std::string error;
    std::vector<std::string> pictures;
};

// Fetches `address`, unpacks it and puts it in place of the cache.
PromoInstallResult installPromotionArchive(const std::string& address, const PromoPaths& paths,
                                           const PromoConfiguration& config, const std::atomic<bool>* cancel);
// Deletes the cache folder with everything in it (confined to the data folder) and makes it
// again, empty; false with the reason when refused.
bool clearPromotionCache(const PromoPaths& paths, std::string& reason);
// The ".png" and ".jpg" files of a folder, sorted by name (listing order is not stable); links
// and folders are left out.
std::vector<std::string> listCachedPictures(const std::filesystem::path& folder);
// Reads and decodes one cached picture within the configured byte and pixel caps; nullopt with
// the reason when it is missing, too large or broken.
std::optional<DecodedImage> loadCachedPicture(const std::filesystem::path& file, const PromoConfiguration& config,
                                              std::string& reason);

}  // namespace ks
