// Writes the binary seed inputs of the fuzz harnesses: small, valid files made by the engine's
// own writers (and libjpeg for the one format the engine only reads), so the repository holds no
// binary files and a seed always matches what the current writers produce.
// Usage: ks_fuzz_seeds OUTPUT_FOLDER  (writes OUTPUT_FOLDER/<harness>/<name>)
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/core/store/settings_store.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_file.h"
#include "engine/platform/image_encode.h"
#include "fuzz/nav_cache_input.h"
#include "tests/engine/audio/tiny_ogg.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, so a caller can name a harness folder that does not exist yet.
// A failed open leaves the stream in a failed state, so the one test after the write covers both
// cases.
bool writeBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::fprintf(stderr, "ks_fuzz_seeds: cannot write %s\n", file.c_str());
    return static_cast<bool>(out);
}

// A file that cannot be opened gives an empty vector, just as an empty file does; writeStoreSeeds
// relies on this to notice a missing database.
std::vector<uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns RGBA bytes row by row, four per pixel, with each channel varying differently so that a
// mix-up of channels or axes would show. Pixel (2, 1) is 80, 40, 60, 235. The casts wrap modulo
// 256: at x = 8 red is 320, stored as 64.
std::vector<uint8_t> testPattern(int width, int height) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 40),
                                     static_cast<uint8_t>((x + y) * 20), static_cast<uint8_t>(255 - x * 10)});
    return rgba;
}

// Compresses the test pattern in memory. The error manager is libjpeg's standard one, which ends
// the process on a fatal error, so there is no failure result to check.
std::vector<uint8_t> encodeJpeg(int width, int height, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // Starting from a null buffer and zero length makes libjpeg allocate the output itself, and it
    // then belongs to this function.
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 75, TRUE);
    // Has to come after the defaults, which would otherwise replace the scan script, and before
    // compression starts.
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    const auto rgba = testPattern(width, height);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        // Drops alpha while copying. With width 9, scanline 2 and x = 3, the source pixel is 21,
        // so bytes 84 to 86 go to row bytes 9 to 11.
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = rgba[(info.next_scanline * width + x) * 4 + c];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The buffer address and length are final only once compression has finished. Destroying the
    // compressor does not release the memory destination's buffer, hence the separate free after
    // this copy.
    std::vector<uint8_t> bytes(buffer, buffer + length);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// One sine at half amplitude runs through all samples regardless of channel, so in a stereo clip
// the two channels differ slightly. Two channels with 32 frames give 64 samples.
ks::AudioClip toneClip(int channels, int rate, int frames) {
    ks::AudioClip clip;
    clip.channels = channels;
    clip.sampleRate = rate;
    for (int i = 0; i < frames * channels; ++i) clip.samples.push_back(0.5f * std::sin(static_cast<float>(i) * 0.3f));
    return clip;
}

bool writeStoreSeeds(const fs::path& folder) {
    const fs::path scratch = folder / "scratch";
    // A database left by an interrupted run would otherwise be opened again and could carry its
    // old contents into the seed.
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path file = scratch / "settings.db";
    {
        // The inner block destroys the store before the file is read back, so the bytes are not
        // taken from a database that is still open.
        ks::SettingsStore store(file);
        store.setInt("GameRewardS", 1200);
        store.setString("vehicleSelection", "Bike");
        store.setInt("unlockBike3", 1);
        store.save();
    }
    const auto bytes = readBytes(file);
    fs::remove_all(scratch);
    return !bytes.empty() && writeBytes(folder / "three_keys.db", bytes);
}

// Bakes a flat 40 by 40 ground with a 4 by 4 block one unit above it, then stores the result in
// both input forms the harness accepts.
bool writeNavCacheSeed(const fs::path& folder) {
    ks::NavGeometry geometry;
    const float half = 20;
    geometry.addTriangle({-half, 0, -half}, {-half, 0, half}, {half, 0, half}, true);
    geometry.addTriangle({-half, 0, -half}, {half, 0, half}, {half, 0, -half}, true);
    // A block in the middle, so the mesh has holes and more than one region.
    geometry.addTriangle({-2, 1, -2}, {-2, 1, 2}, {2, 1, 2}, false);
    geometry.addTriangle({-2, 1, -2}, {2, 1, 2}, {2, 1, -2}, false);
    ks::NavMeshSettings settings;
    settings.tileSize = 64;
    const ks::NavMeshPtr mesh = ks::NavMeshBuilder::build(geometry, settings, 1);
    if (!mesh) {
        std::fprintf(stderr, "ks_fuzz_seeds: the seed ground did not bake\n");
        return false;
    }
    const fs::path scratch = folder / "scratch.bin";
    // Uses the harness's own key, because the verbatim seed keeps this header and the reader is
    // called with that key.
    if (!ks::writeNavMeshFile(scratch, ks::fuzz::NavCacheKey, *mesh)) return false;
    const auto file = readBytes(scratch);
    fs::remove(scratch);
    auto raw = file;
    raw.insert(raw.begin(), 1);  // odd first byte: the file as it is
    // The first seed keeps only the mesh parameters and tiles; the harness rebuilds the header,
    // tile count and checksum around them. The second is written only if the first succeeds.
    return writeBytes(folder / "ground.input", ks::fuzz::navCacheInputFromFile(file)) &&
           writeBytes(folder / "ground_verbatim.input", raw);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ks_fuzz_seeds OUTPUT_FOLDER\n");
        return 2;
    }
    ks::LogCapture quiet(true);
    const fs::path out = argv[1];
    std::string error;
    // Accumulated with &=, so one failed seed does not stop the others from being written; the
    // exit code is then 1. Wrong usage gives 2.
    bool ok = true;
    ok &= writeBytes(out / "wav" / "mono16.wav", ks::encodeWav16(toneClip(1, 22050, 64)));
    ok &= writeBytes(out / "wav" / "stereo16.wav", ks::encodeWav16(toneClip(2, 44100, 32)));
    // The OGG harness's first byte says whether it mends the pages' checksums (see ogg_input.h).
    auto oggInput = [](unsigned char mode, std::vector<unsigned char> stream) {
        stream.insert(stream.begin(), mode);
        return stream;
    };
    ok &= writeBytes(out / "ogg" / "mono.input", oggInput(0, ks::test::silentOgg(1, 22050, 3)));
    ok &= writeBytes(out / "ogg" / "stereo.input", oggInput(0, ks::test::silentOgg(2, 44100, 2)));
    // The same stream as the previous seed, but the odd first byte keeps its checksums as written
    // instead of having them recomputed.
    ok &= writeBytes(out / "ogg" / "stereo_verbatim.input", oggInput(1, ks::test::silentOgg(2, 44100, 2)));
    ok &= writeBytes(out / "png" / "pattern.png", ks::encodePng(5, 4, testPattern(5, 4), error));
    // Neither 9 nor 7 is a multiple of JPEG's 8-pixel block, so both seeds contain padded edge
    // blocks.
    ok &= writeBytes(out / "jpeg" / "baseline.jpg", encodeJpeg(9, 7, false));
    ok &= writeBytes(out / "jpeg" / "progressive.jpg", encodeJpeg(9, 7, true));
    ok &= writeStoreSeeds(out / "store");
    ok &= writeNavCacheSeed(out / "nav_cache");
    return ok ? 0 : 1;
}
