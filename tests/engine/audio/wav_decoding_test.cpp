/*
 * Feeds WAV and OGG Vorbis bytes built in memory to the decoders and checks the clips or the
 * errors that come back. The WAV bytes come from helpers here that write each header field by
 * hand, the OGG streams from silentOgg. Some tests call decodeWav or decodeOgg directly; others go
 * through decodeAudio, which gets only the bytes and must tell the format from them. A refused
 * input has to give both a null clip and a filled error text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/ogg_file.h"
#include "engine/audio/wav_file.h"
#include "tests/engine/audio/tiny_ogg.h"

namespace ks {
namespace {

// Writes the lowest byte first, as RIFF stores its numbers, whatever the host's byte order: 40
// becomes 40, 0, 0, 0.
void put32(std::vector<unsigned char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& b, uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

// A WAV file written by hand, so the reader is checked against the format and not against our writer.
std::vector<unsigned char> wavBytes(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                                    const std::vector<unsigned char>& data, bool extensible = false) {
    // The RIFF size stays 0, so the valid cases decode only if the reader does not depend on that
    // field.
    std::vector<unsigned char> b{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // An unrelated chunk first: readers must skip what they do not know.
    b.insert(b.end(), {'L', 'I', 'S', 'T'});
    // The length says 3 but four bytes follow: RIFF pads odd chunks to an even size. A reader that
    // steps by 3 alone would land on the pad byte and miss the fmt chunk.
    put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    b.insert(b.end(), {'f', 'm', 't', ' '});
    // The extensible form has 24 more bytes: a 2-byte extension size and the 22 bytes it
    // announces. Its format field holds the marker 0xFFFE, and the real format moves into the
    // extension.
    put32(b, extensible ? 40 : 16);
    put16(b, extensible ? 0xFFFE : format);
    put16(b, channels);
    put32(b, rate);
    // Bytes per second, then bytes per frame: 48000 Hz stereo with 32 bits gives 384000 and 8.
    put32(b, rate * channels * bits / 8);
    put16(b, static_cast<uint16_t>(channels * bits / 8));
    put16(b, bits);
    if (extensible) {
        put16(b, 22);
        put16(b, bits);
        put32(b, 3);
        put16(b, format);
        // Fills up the 16-byte sub-format id, whose first two bytes are the real format.
        b.insert(b.end(), 14, 0);
    }
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<unsigned char> floatBytes(std::initializer_list<float> values) {
    std::vector<unsigned char> out;
    for (float f : values) {
        unsigned char raw[4];
        // Copies the float in the host's byte order, which matches the file's on a little-endian
        // machine.
        std::memcpy(raw, &f, 4);
        out.insert(out.end(), raw, raw + 4);
    }
    return out;
}

struct WavCase {
    const char* name;
    std::vector<unsigned char> file;
    int channels;
    std::vector<float> expected;
};

// Integer samples are scaled by half their range: 8-bit 192 gives (192 - 128) / 128 = 0.5, and
// 16-bit 0x4000 gives 16384 / 32768 = 0.5. The expected values are interleaved, as in the clip.
TEST(WavDecoding, ReadsEverySupportedSampleFormat) {
    const std::vector<WavCase> cases{
        {"8-bit unsigned", wavBytes(1, 1, 8000, 8, {128, 192, 64, 0}), 1, {0.0f, 0.5f, -0.5f, -1.0f}},
        {"16-bit", wavBytes(1, 1, 44100, 16, {0x00, 0x40, 0x00, 0xC0}), 1, {0.5f, -0.5f}},
        {"24-bit", wavBytes(1, 1, 48000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), 1, {0.5f, -0.5f}},
        {"32-bit integer", wavBytes(1, 1, 48000, 32, {0, 0, 0, 0x40, 0, 0, 0, 0xC0}), 1, {0.5f, -0.5f}},
        {"32-bit float stereo", wavBytes(3, 2, 48000, 32, floatBytes({0.25f, -0.75f})), 2, {0.25f, -0.75f}},
        {"extensible 16-bit", wavBytes(1, 1, 22050, 16, {0x00, 0x20}, true), 1, {0.25f}},
        {"four channels keep the first two", wavBytes(1, 4, 48000, 16, {0x00, 0x40, 0x00, 0xC0, 1, 2, 3, 4}), 2,
         {0.5f, -0.5f}},
    };
    for (const auto& c : cases) {
        std::string error;
        auto clip = decodeWav(c.file, error);
        ASSERT_TRUE(clip) << c.name << ": " << error;
        EXPECT_EQ(clip->channels, c.channels) << c.name;
        // Has to stop the test on a mismatch, since the loop below indexes both vectors by the
        // expected size.
        ASSERT_EQ(clip->samples.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(clip->samples[i], c.expected[i], 1e-6) << c.name;
    }
}

TEST(WavDecoding, RefusesBrokenFilesWithAReason) {
    auto good = wavBytes(1, 1, 48000, 16, {0, 0, 0, 0});
    auto truncatedHeader = good;
    // Ends the file two bytes into the length field of the fmt chunk, which starts at byte 24.
    truncatedHeader.resize(30);
    auto noData = wavBytes(1, 1, 48000, 16, {});
    auto wrongAlign = good;
    // The fmt chunk's 8-byte header and the 12 bytes of format, channels, rate and byte rate come
    // before this field. Mono 16-bit needs 2 here.
    wrongAlign[24 + 20] = 7;  // block align of the fmt chunk, after the header and LIST chunk
    const std::vector<std::pair<const char*, std::vector<unsigned char>>> cases{
        {"empty", {}},
        {"not RIFF", {'J', 'U', 'N', 'K', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"truncated fmt", truncatedHeader},
        {"no samples", noData},
        {"12-bit samples", wavBytes(1, 1, 48000, 12, {0, 0, 0, 0})},
        {"64-bit float", wavBytes(3, 1, 48000, 64, std::vector<unsigned char>(16, 0))},
        {"block size mismatch", wrongAlign},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_EQ(decodeAudio(bytes, error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(WavDecoding, WriterRoundTripsWithinOneStep) {
    AudioClip clip;
    clip.sampleRate = 32000;
    clip.channels = 2;
    clip.samples = {0.0f, 1.0f, -1.0f, 0.3f, 2.0f, -0.3f};  // 2.0 is clamped
    std::string error;
    auto back = decodeWav(encodeWav16(clip), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->sampleRate, 32000);
    EXPECT_EQ(back->channels, 2);
    ASSERT_EQ(back->frames(), 3u);
    const std::vector<float> expected{0.0f, 1.0f, -1.0f, 0.3f, 1.0f, -0.3f};
    // The tolerance is about two 16-bit steps of 1/32768, so full scale coming back as 32767/32768
    // still passes.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(back->samples[i], expected[i], 1.0 / 16000);
}

TEST(OggDecoding, ReadsAVorbisStream) {
    struct Case {
        int channels;
        uint32_t rate;
        int packets;
    };
    for (const Case c : {Case{2, 22050, 11}, Case{1, 48000, 3}}) {
        std::string error;
        auto clip = decodeAudio(test::silentOgg(c.channels, c.rate, c.packets), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->sampleRate, static_cast<int>(c.rate));
        // Vorbis overlaps neighbouring blocks, so the first packet only primes the decoder: 11
        // packets give 1280 frames and 3 give 256.
        EXPECT_EQ(clip->frames(), static_cast<size_t>(c.packets - 1) * 128) << "each short block after the first adds 128";
        for (float sample : clip->samples) ASSERT_EQ(sample, 0.0f);
    }
}

TEST(OggDecoding, RefusesDamagedSetupAndCutStreams) {
    auto damaged = test::silentOgg(1, 44100, 4);
    // The codebook's sync pattern "BCV" follows the setup packet's "\x05vorbis" and codebook count.
    const std::string bytes(damaged.begin(), damaged.end());
    const size_t setup = bytes.find("\x05vorbis");
    ASSERT_NE(setup, std::string::npos);
    // Skips the type byte, the six letters and the codebook count to hit the first sync byte. The
    // page checksum is not recomputed, so it no longer matches either; the test accepts any
    // reason.
    damaged[setup + 8] ^= 0xFF;
    auto cut = test::silentOgg(1, 44100, 4);
    // The stream has 192 bytes, and 96 end inside the second page, which holds the comment and
    // setup headers.
    cut.resize(cut.size() / 2);
    for (const auto& [name, stream] : {std::pair{"damaged codebook", damaged}, std::pair{"cut in the headers", cut}}) {
        std::string error;
        EXPECT_EQ(decodeOgg(stream, error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(OggDecoding, RefusesStreamsThatAreNotVorbis) {
    std::vector<unsigned char> notVorbis{'O', 'g', 'g', 'S', 0, 2};
    // The filler also lands in the page header: the segment count reads 0x5A, so 90 segments of 90
    // bytes are announced, far more than the 200 bytes present.
    notVorbis.resize(200, 0x5A);
    const std::vector<std::pair<const char*, std::vector<unsigned char>>> cases{
        {"empty", {}},
        {"Ogg page of garbage", notVorbis},
        {"capture pattern only", {'O', 'g', 'g', 'S'}},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_EQ(decodeOgg(bytes, error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    EXPECT_EQ(decodeAudio(notVorbis, error), nullptr);
    // The error must name OGG, so input with the capture pattern has to be reported as a bad OGG
    // stream even when it comes in through decodeAudio.
    EXPECT_NE(error.find("OGG"), std::string::npos) << error;
}

TEST(AudioFiles, MissingFileIsAnErrorNotACrash) {
    std::string error;
    EXPECT_EQ(decodeAudioFile("/nonexistent/sound.wav", error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ks
