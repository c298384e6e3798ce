/*
 * Installs, empties, lists and reads the on-disk promotion pictures, reporting failures through
 * results and reason strings. An install runs in a fixed order: clear leftovers, download, unpack
 * into staging, then swap folders by renaming. The reading side treats the folder's contents as
 * unknown input and checks file kind, name and size before decoding.
 */
#include "game/promo/promo_cache.h"

#include <algorithm>
#include <fstream>

#include "engine/platform/net/confined_remove.h"
#include "engine/platform/net/zip_images.h"

namespace ks {

namespace fs = std::filesystem;

// The partial file, the staging folder and the old folder sit beside the cache under one root, not
// inside it. That lets an install swap whole folders by renaming, and moving the cache aside takes
// none of the working files with it.
PromoPaths PromoPaths::of(const fs::path& dataRoot, const std::string& bundleID) {
    PromoPaths paths;
    paths.dataRoot = dataRoot;
    paths.cacheFolder = dataRoot / "CP Plugin";
    paths.archiveFile = paths.cacheFolder / (bundleID + ".zip");
    paths.partialFile = dataRoot / (bundleID + ".zip.part");
    paths.stagingFolder = dataRoot / "CP Plugin.new";
    paths.oldFolder = dataRoot / "CP Plugin.old";
    return paths;
}

PromoInstallResult installPromotionArchive(const std::string& address, const PromoPaths& paths,
                                           const PromoConfiguration& config, const std::atomic<bool>* cancel) {
    PromoInstallResult result;
    std::error_code ec;
    std::string reason;
    // Leftovers of a run that stopped half-way.
    if (!removeFolderConfined(paths.stagingFolder, paths.dataRoot, reason) ||
        !removeFolderConfined(paths.oldFolder, paths.dataRoot, reason)) {
        result.error = reason;
        return result;
    }
    fs::create_directories(paths.dataRoot, ec);

    const HttpDownloadResult download = httpDownloadToFile(address, paths.partialFile, config.download, cancel);
    if (!download.ok) {
        result.error = "download failed: " + download.error;
        return result;
    }
    // Staging is made only after the download has succeeded, so a failed download has no folder to
    // clean up.
    fs::create_directory(paths.stagingFolder, ec);
    if (ec) {
        fs::remove(paths.partialFile, ec);
        result.error = "cannot make " + paths.stagingFolder.string();
        return result;
    }
    const ZipImageResult unpacked = unpackZipImages(paths.partialFile, paths.stagingFolder, config.archive);
    if (!unpacked.ok) {
        removeFolderConfined(paths.stagingFolder, paths.dataRoot, reason);
        fs::remove(paths.partialFile, ec);
        result.refused = true;
        result.error = "archive refused: " + unpacked.error;
        return result;
    }
    // The archive joins its pictures before the swap, so both appear in the cache together. For
    // the bundle "com.a.b", "com.a.b.zip.part" becomes "com.a.b.zip" inside staging and reaches
    // the cache with the folder rename.
    fs::rename(paths.partialFile, paths.stagingFolder / paths.archiveFile.filename(), ec);
    // Each rename runs only if the one before it worked. The old cache must move aside first to
    // free the name; on a first install there is none and this step is skipped. The status is
    // taken without following links, so a dangling link at that path also counts as present.
    if (!ec && fs::exists(fs::symlink_status(paths.cacheFolder))) fs::rename(paths.cacheFolder, paths.oldFolder, ec);
    if (!ec) fs::rename(paths.stagingFolder, paths.cacheFolder, ec);
    if (ec) {
        // Put the last good cache back if it was moved aside.
        std::error_code ignored;
        if (!fs::exists(paths.cacheFolder, ignored) && fs::exists(paths.oldFolder, ignored))
            fs::rename(paths.oldFolder, paths.cacheFolder, ignored);
        removeFolderConfined(paths.stagingFolder, paths.dataRoot, reason);
        fs::remove(paths.partialFile, ignored);
        result.error = "cannot put the new cache in place (" + ec.message() + ")";
        return result;
    }
    // The old copy goes only once the new one is in place. A failure here does not spoil the
    // install: the next run clears the leftover before it downloads.
    removeFolderConfined(paths.oldFolder, paths.dataRoot, reason);
    result.ok = true;
    result.pictures = unpacked.files;
    return result;
}

bool clearPromotionCache(const PromoPaths& paths, std::string& reason) {
    if (!removeFolderConfined(paths.cacheFolder, paths.dataRoot, reason)) return false;
    std::error_code ec;
    fs::create_directories(paths.cacheFolder, ec);
    if (ec) reason = "cannot make " + paths.cacheFolder.string() + " (" + ec.message() + ")";
    return !ec;
}

std::vector<std::string> listCachedPictures(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error-code forms make a missing or unreadable folder give an empty list instead of an
    // exception; an error while advancing ends the listing with the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The plain-file test follows links, so a link to a picture would pass it; the second test
        // is what leaves links out.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const std::string name = it->path().filename().string();
        std::string reason;
        if (zipEntryNameAcceptable(name, reason)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<DecodedImage> loadCachedPicture(const fs::path& file, const PromoConfiguration& config,
                                              std::string& reason) {
    std::error_code ec;
    // The status of the entry itself is read, so a link is refused even when it points to a good
    // picture.
    const fs::file_status status = fs::symlink_status(file, ec);
    if (ec || !fs::is_regular_file(status)) {
        reason = file.filename().string() + " is missing or not a plain file";
        return std::nullopt;
    }
    const auto size = fs::file_size(file, ec);
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    // With the default cap, 4194304 bytes pass and 4194305 do not.
    if (ec || static_cast<int64_t>(size) > config.maxImageBytes) {
        reason = file.filename().string() + " is larger than " + std::to_string(config.maxImageBytes) + " bytes";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(file, std::ios::binary);
    // A read that yields fewer bytes than were measured fails, so a file that shrank in between is
    // not decoded half-filled.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        reason = "cannot read " + file.filename().string();
        return std::nullopt;
    }
    std::string error;
    auto image = decodeImage(bytes.data(), bytes.size(), error, config.image);
    if (!image) reason = file.filename().string() + ": " + error;
    return image;
}

}  // namespace ks
