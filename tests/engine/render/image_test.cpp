/*
 * Tests the PNG and JPEG paths and the OBJ mesh parser on inputs built in memory, apart from one
 * temporary PNG file. gradient and encodeJpeg supply the pictures, which then go through header
 * inspection and full decoding, some under size limits or after being cut short. Refused input is
 * expected to give an empty result, and where the reason matters the error string is checked too.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "engine/platform/image_decode.h"
#include "engine/platform/image_encode.h"
#include "engine/render/mesh_library.h"

namespace ks {
namespace {

// Red grows with x, green with y and alpha falls by one per column, so swapped axes, mixed
// channels or a dropped alpha change the data. The divisors are at least 1, which keeps a picture
// one pixel wide or high from dividing by zero.
std::vector<uint8_t> gradient(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / std::max(width - 1, 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(height - 1, 1));
            p[2] = 77;
            p[3] = static_cast<uint8_t>(255 - x);
        }
    return rgba;
}

std::vector<uint8_t> encodeJpeg(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 libjpeg allocates the output itself, and the caller must free
    // it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs in_color_space set beforehand, and resets the quality, so jpeg_set_quality has to come
    // after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3, 0);
    for (int x = 0; x < width; ++x) row[static_cast<size_t>(x) * 3] = 200;  // red
    // jpeg_write_scanlines advances next_scanline, so the same red row is written until the height
    // is reached.
    while (info.next_scanline < info.image_height) {
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    // buffer and size are final only after jpeg_finish_compress, and jpeg_destroy_compress does
    // not release the buffer.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

TEST(Images, PngRoundTripKeepsEveryPixel) {
    const auto pixels = gradient(37, 21);
    std::string error;
    const std::vector<uint8_t> png = encodePng(37, 21, pixels, error);
    ASSERT_FALSE(png.empty()) << error;
    int width = 0, height = 0;
    ASSERT_TRUE(imageDimensions(png.data(), png.size(), width, height));
    EXPECT_EQ(width, 37);
    EXPECT_EQ(height, 21);
    auto decoded = decodeImage(png.data(), png.size(), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->rgba, pixels);
}

TEST(Images, JpegDecodesToRgbaWithItsDimensions) {
    const std::vector<uint8_t> jpeg = encodeJpeg(40, 24);
    int width = 0, height = 0;
    ASSERT_TRUE(imageDimensions(jpeg.data(), jpeg.size(), width, height));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 24);
    std::string error;
    auto decoded = decodeImage(jpeg.data(), jpeg.size(), error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->rgba.size(), 40u * 24u * 4u);
    // JPEG is lossy, hence the tolerance; it carries no alpha here, so the decoder must fill in
    // 255.
    EXPECT_NEAR(decoded->rgba[0], 200, 4);
    EXPECT_NEAR(decoded->rgba[1], 0, 4);
    EXPECT_EQ(decoded->rgba[3], 255);
}

TEST(Images, OversizedPicturesAreRefusedFromTheirHeader) {
    std::string error;
    const auto png = encodePng(64, 2, gradient(64, 2), error);
    const auto jpeg = encodeJpeg(64, 2);
    ImageLimits limits;
    limits.maxWidth = 32;
    EXPECT_FALSE(decodePng(png.data(), png.size(), error, limits));
    EXPECT_NE(error.find("64x2"), std::string::npos) << error;
    EXPECT_FALSE(decodeJpeg(jpeg.data(), jpeg.size(), error, limits));
    limits = ImageLimits{};
    // The width limit was just reset, so the area decides now: 64 * 2 = 128 pixels against 100.
    limits.maxPixels = 100;
    EXPECT_FALSE(decodeImage(png.data(), png.size(), error, limits));

    // A header claiming 100000 x 100000 pixels is refused before anything is allocated.
    std::vector<uint8_t> forged = png;
    const uint8_t huge[8] = {0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0};
    // In a PNG the width follows the 8-byte signature, the chunk length and the chunk type, 8 + 4
    // + 4 = 16; the height comes right after it.
    std::copy(huge, huge + 8, forged.begin() + 16);
    EXPECT_FALSE(decodePng(forged.data(), forged.size(), error));
}

TEST(Images, BrokenBytesGiveAnErrorNotACrash) {
    std::string error;
    const auto png = encodePng(8, 8, gradient(8, 8), error);
    const auto jpeg = encodeJpeg(16, 16);
    const std::vector<std::vector<uint8_t>> broken = {
        {},
        {1, 2, 3},
        std::vector<uint8_t>(png.begin(), png.begin() + 40),
        std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 30),
    };
    for (const auto& bytes : broken) {
        // Cleared so that a message left by an earlier case cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(decodeImage(bytes.data(), bytes.size(), error)) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(encodePng(4, 4, std::vector<uint8_t>(10), error).empty()) << "pixel count must match";
}

TEST(Images, WrittenPngFileReadsBack) {
    const auto path = std::filesystem::temp_directory_path() / ("ks_image_test_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(writePngFile(path, 5, 3, gradient(5, 3)));
    auto decoded = readImageFile(path);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 5);
    std::filesystem::remove(path);
    EXPECT_FALSE(readImageFile(path)) << "a missing file";
}

TEST(ObjMeshes, PolygonsFanIntoTrianglesAndSharedCornersMerge) {
    std::string error;
    auto mesh = parseObj(R"(# a unit square and a triangle
v 0 0 0
v 0 1 0
v 1 1 0
v 1 0 0
vt 0 0
vt 1 1
f 1/1 2/1 3/2 4/2
f -4 -3 -2
)", error);
    ASSERT_TRUE(mesh) << error;
    // The square fans into two triangles and the last face adds one: 3 * 3 = 9 indices. Its -4 -3
    // -2 count back from the end of the four vertices to the first three.
    EXPECT_EQ(mesh->indices.size(), 9u);
    // Four corners from the square plus three from the triangle, whose corners have no texture
    // coordinate.
    EXPECT_EQ(mesh->positions.size(), 7u) << "corners with different texture coordinates stay apart";
    EXPECT_FLOAT_EQ(mesh->uvs[0].y, 1) << "OBJ's v counts from the bottom";
    for (const auto& n : mesh->normals) EXPECT_NEAR(n.z, -1, 1e-4f) << "computed facing the viewer";
}

TEST(ObjMeshes, BrokenFilesNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"v 0 0\n", "line 1"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "out of range"},
        {"v 0 0 0\nf 1 1\n", "three corners"},
        {"# nothing\n", "no faces"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(parseObj(text, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace ks
