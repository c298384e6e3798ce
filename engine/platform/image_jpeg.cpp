/*
 * Decodes JPEGs with libjpeg, reads picture sizes straight from PNG or JPEG header bytes, and
 * picks a decoder by signature. readImageFile loads a whole file and hands it to decodeImage,
 * which passes it to decodePng or decodeJpeg. libjpeg reports fatal errors through a callback that
 * may not return, so decodeJpeg arms a setjmp point first and onJpegError jumps back to it.
 */
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "engine/core/log.h"
#include "engine/platform/image_decode.h"

namespace ks {

namespace {

// `base` has to stay the first member: libjpeg holds only a pointer to it, and onJpegError casts
// that pointer back to reach the jump buffer and the message.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->escape, 1);
}

// Replaces libjpeg's default, which prints its warnings to stderr.
void onJpegMessage(j_common_ptr) {}

// The messages are set out of line: string work inlined into the function that called setjmp
// keeps values in registers across the jump, which the compiler rightly warns may be clobbered.
[[gnu::noinline]] void setBrokenJpegError(std::string& error, const char* reason) {
    error = std::string("broken JPEG: ") + reason;
}

[[gnu::noinline]] void setJpegSizeError(std::string& error, int64_t width, int64_t height) {
    error = "picture of " + std::to_string(width) + "x" + std::to_string(height) + " is outside the allowed size";
}

}  // namespace

std::optional<DecodedImage> decodeJpeg(const uint8_t* data, size_t size, std::string& error, const ImageLimits& limits) {
    if (!data || size < 4) {
        error = "not a readable JPEG";
        return std::nullopt;
    }
    // Declared before setjmp so the jump back leaves them whole; freed on every path below.
    DecodedImage out;
    jpeg_decompress_struct info;
    JpegErrors errors;
    // Zeroed so that jpeg_destroy_decompress finds a null memory manager, which it skips, if
    // creation fails early.
    std::memset(&info, 0, sizeof info);
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    errors.base.output_message = onJpegMessage;
    errors.message[0] = 0;
    // Gives 0 when armed here and 1 when onJpegError jumps back. It comes before
    // jpeg_create_decompress because that call can already raise an error.
    if (setjmp(errors.escape)) {
        setBrokenJpegError(error, errors.message);
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const int64_t width = info.image_width, height = info.image_height;
    // Each side can pass while the area fails: under the default limits 8192x2048 is exactly
    // 16,777,216 pixels and is accepted, 8192x2049 is not.
    if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight ||
        width * height > limits.maxPixels) {
        setJpegSizeError(error, width, height);
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    // Set after jpeg_read_header, which fills in a default colour space, and before decompression
    // starts. This libjpeg-turbo format writes four bytes a pixel with opaque alpha.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, so the target is worked out afresh each
        // pass: at width 100, row 3 starts at byte 1200.
        JSAMPROW row = out.rgba.data() + static_cast<size_t>(info.output_scanline) * static_cast<size_t>(out.width) * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

bool imageDimensions(const uint8_t* data, size_t size, int& width, int& height) {
    if (!data) return false;
    static const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature takes 8 bytes, then come the chunk length, the type at 12, the width at 16 and
    // the height at 20, so 24 bytes are enough.
    if (size >= 24 && std::memcmp(data, pngSignature, 8) == 0) {
        auto be32 = [&](size_t at) {
            return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) | data[at + 3];
        };
        if (std::memcmp(data + 12, "IHDR", 4) != 0) return false;
        const uint32_t w = be32(16), h = be32(20);
        if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    if (size >= 4 && data[0] == 0xff && data[1] == 0xd8) {
        // Walk the JPEG segments up to the first start-of-frame marker.
        size_t at = 2;
        while (at + 9 < size) {
            if (data[at] != 0xff) return false;
            const uint8_t marker = data[at + 1];
            // Extra 0xff bytes may pad the space before a marker; step over them one at a time.
            if (marker == 0xff) {
                ++at;
                continue;
            }
            const size_t length = (size_t(data[at + 2]) << 8) | data[at + 3];
            // 0xc4, 0xc8 and 0xcc fall inside the range but do not start a frame, so their bytes
            // must not be read as a size.
            const bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (startOfFrame) {
                height = (int(data[at + 5]) << 8) | data[at + 6];
                width = (int(data[at + 7]) << 8) | data[at + 8];
                return width > 0 && height > 0;
            }
            if (length < 2) return false;
            // The length counts its own two bytes but not the marker's: a segment at 2 with length
            // 16 puts the next marker at 20.
            at += 2 + length;
        }
    }
    return false;
}

std::optional<DecodedImage> decodeImage(const uint8_t* data, size_t size, std::string& error, const ImageLimits& limits) {
    if (data && size >= 8 && data[0] == 0x89 && data[1] == 'P') return decodePng(data, size, error, limits);
    if (data && size >= 2 && data[0] == 0xff && data[1] == 0xd8) return decodeJpeg(data, size, error, limits);
    error = "neither a PNG nor a JPEG";
    return std::nullopt;
}

std::optional<DecodedImage> readImageFile(const std::filesystem::path& file, const ImageLimits& limits) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::warning("could not open picture " + file.string());
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto decoded = decodeImage(bytes.data(), bytes.size(), error, limits);
    if (!decoded) Log::warning("could not read picture " + file.string() + ": " + error);
    return decoded;
}

}  // namespace ks
