#pragma once
// Decoding PNG and JPEG pictures to RGBA8. The header's dimensions are checked against limits
// before any pixel memory is allocated, so a hostile file cannot ask for gigabytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ks {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

struct ImageLimits {
    int maxWidth = 8192;
    int maxHeight = 8192;
    int64_t maxPixels = 4096LL * 4096LL;
};

// Reads the width and height from a PNG or JPEG header without decoding; false when unknown.
bool imageDimensions(const uint8_t* data, size_t size, int& width, int& height);
// Decodes a PNG; nullopt with the reason in `error` when broken or over the limits.
std::optional<DecodedImage> decodePng(const uint8_t* data, size_t size, std::string& error,
                                      const ImageLimits& limits = {});
// Decodes a JPEG; nullopt with the reason in `error` when broken or over the limits.
std::optional<DecodedImage> decodeJpeg(const uint8_t* data, size_t size, std::string& error,
                                       const ImageLimits& limits = {});
// Decodes PNG or JPEG bytes, chosen by their signature.
std::optional<DecodedImage> decodeImage(const uint8_t* data, size_t size, std::string& error,
                                        const ImageLimits& limits = {});
// Reads and decodes a picture file; logs a warning and returns nullopt on failure.
std::optional<DecodedImage> readImageFile(const std::filesystem::path& file, const ImageLimits& limits = {});

}  // namespace ks
