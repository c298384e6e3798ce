/*
 * Reads and writes RGBA8 PNGs through libpng's simplified interface, in which one png_image
 * carries the size, format and error text from call to call. decodePng checks the limits between
 * the header read and the pixel read, before it sizes its buffer. encodePng measures first and
 * writes second, and writePngFile puts its result on disk.
 */
#include <png.h>

#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/image_decode.h"
#include "engine/platform/image_encode.h"

namespace ks {

namespace {

// Takes 64-bit sides so that the product cannot overflow for any pair that passed the int limits.
bool withinLimits(int64_t width, int64_t height, const ImageLimits& limits, std::string& error) {
    if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight ||
        width * height > limits.maxPixels) {
        error = "picture of " + std::to_string(width) + "x" + std::to_string(height) + " is outside the allowed size";
        return false;
    }
    return true;
}

}  // namespace

std::optional<DecodedImage> decodePng(const uint8_t* data, size_t size, std::string& error, const ImageLimits& limits) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng rejects a struct without this version, and expects the other fields to start at zero.
    image.version = PNG_IMAGE_VERSION;
    if (!data || size == 0 || !png_image_begin_read_from_memory(&image, data, size)) {
        error = std::string("not a readable PNG") + (image.message[0] ? std::string(": ") + image.message : "");
        png_image_free(&image);
        return std::nullopt;
    }
    if (!withinLimits(image.width, image.height, limits, error)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Makes libpng convert palette, grey or RGB sources to four bytes a pixel. PNG_IMAGE_SIZE
    // depends on it, so it is set before the resize.
    image.format = PNG_FORMAT_RGBA;
    DecodedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows. The call releases libpng's own state, so the
    // success path needs no png_image_free.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = std::string("broken PNG: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    // libpng gets only a bare pointer and trusts the dimensions, so the buffer must match them
    // exactly: 2x3 needs 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "picture size does not match its pixels";
        return {};
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t bytes = 0;
    // With no output buffer this call only stores the needed size in `bytes`.
    if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, rgba.data(), 0, nullptr)) {
        error = std::string("PNG encoding failed: ") + image.message;
        return {};
    }
    std::vector<uint8_t> out(bytes);
    if (!png_image_write_to_memory(&image, out.data(), &bytes, 0, rgba.data(), 0, nullptr)) {
        error = std::string("PNG encoding failed: ") + image.message;
        return {};
    }
    out.resize(bytes);
    return out;
}

bool writePngFile(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
    std::string error;
    const std::vector<uint8_t> bytes = encodePng(width, height, rgba, error);
    if (bytes.empty()) {
        Log::warning("could not write " + file.string() + ": " + error);
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream, so a late write error, such as a full disk, shows in the check
    // below.
    out.close();
    if (!out) {
        Log::warning("could not write " + file.string());
        return false;
    }
    return true;
}

}  // namespace ks
