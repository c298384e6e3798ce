#pragma once
// Unpacking a downloaded archive of pictures. The archive comes from the network, so every entry
// is checked before anything is written: only flat ".png" / ".jpg" names (no folders, no
// absolute paths, no "..", no backslashes, no drive prefixes, no symbolic links), and caps on
// the entry count, each entry's size, the total size and the compression ratio, counted on the
// bytes actually inflated rather than on what the archive claims. One bad entry rejects the whole
// archive; entries of other kinds (a text file) are skipped.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

struct ZipImageLimits {
    int maxEntries = 64;
    int64_t maxEntryBytes = 8LL * 1024 * 1024;
    int64_t maxTotalBytes = 32LL * 1024 * 1024;
    // Inflated bytes per compressed byte; pictures are already compressed and barely shrink.
    int64_t maxRatio = 20;
};

struct ZipImageResult {
    bool ok = false;
    std::vector<std::string> files;  // the names written, sorted
    std::string error;               // why the archive was refused
};

// True when `name` is a flat picture name that may be written; otherwise `reason` says why
// (an empty reason with false: not a picture, to be skipped).
bool zipEntryNameAcceptable(std::string_view name, std::string& reason);
// Unpacks the pictures of `archive` into the existing folder `destination`. On failure the files
// it wrote are removed again.
ZipImageResult unpackZipImages(const std::filesystem::path& archive, const std::filesystem::path& destination,
                               const ZipImageLimits& limits = {});

}  // namespace ks
