#pragma once
// Zip archives built in memory for the promotion tests: good ones of small pictures and hostile
// ones (traversal, absolute paths, links, bombs, too many or too large entries). Header-only:
// only suites that link the platform module (and so libzip) include it.
#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/image_encode.h"

namespace ks::test {

struct ArchiveEntry {
    std::string name;
    std::string bytes;
    bool symbolicLink = false;
    bool directory = false;
    bool stored = false;  // no compression
};

// A small PNG of one colour.
inline std::string pictureBytes(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4));
    for (size_t k = 0; k < rgba.size(); k += 4) {
        rgba[k] = red;
        rgba[k + 1] = green;
        rgba[k + 2] = blue;
        rgba[k + 3] = 255;
    }
    std::string error;
    const auto png = encodePng(width, height, rgba, error);
    return std::string(png.begin(), png.end());
}

// The bytes of a zip archive holding the entries.
inline std::string buildArchive(const std::vector<ArchiveEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("cannot start an archive");
    for (const auto& entry : entries) {
        zip_int64_t index = -1;
        if (entry.directory) {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
            index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
        }
        if (index < 0) throw std::runtime_error("cannot add " + entry.name);
        if (entry.stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        if (entry.symbolicLink)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    if (zip_close(archive) != 0) throw std::runtime_error("cannot finish the archive");
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    std::string bytes(static_cast<size_t>(size), '\0');
    zip_source_read(target, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(target);
    zip_source_free(target);
    return bytes;
}

// Three pictures named after store packages, and a note that is not a picture.
inline std::string goodArchive() {
    return buildArchive({{"example.game.one.png", pictureBytes(64, 32, 230, 60, 40)},
                         {"example.game.two.png", pictureBytes(64, 32, 40, 160, 60)},
                         {"example.game.three.png", pictureBytes(64, 32, 40, 80, 220)},
                         {"notes.txt", "not a picture"}});
}

}  // namespace ks::test
