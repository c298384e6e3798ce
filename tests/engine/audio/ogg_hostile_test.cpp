// OGG streams made to get past the page checksums: the reader checks every page and the comment
// header's counts before the decoder sees them, and the decoder works in a bounded arena, so a
// hostile header is refused with a reason instead of asking for gigabytes or leaking (the
// sanitizer builds check the leaks).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/ogg_file.h"
#include "tests/engine/audio/tiny_ogg.h"

namespace ks {
namespace {

using Bytes = std::vector<unsigned char>;

size_t findText(const Bytes& bytes, const std::string& text) {
    const std::string all(bytes.begin(), bytes.end());
    return all.find(text);
}

void putU32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Recomputes every page's checksum, as someone crafting a file would.
void mendChecksums(Bytes& stream) {
    for (size_t at = 0; at + 27 <= stream.size();) {
        const size_t segments = stream[at + 26];
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i) size += stream[at + 27 + i];
        putU32(stream, at + 22, 0);
        const Bytes page(stream.begin() + at, stream.begin() + at + size);
        putU32(stream, at + 22, test::oggCrc(page));
        at += size;
    }
}

struct HostileStream {
    const char* name;
    std::function<void(Bytes&)> craft;
    bool mend;
    const char* reason;
};

class OggHostileTest : public ::testing::TestWithParam<HostileStream> {};

TEST_P(OggHostileTest, IsRefusedWithItsReason) {
    Bytes stream = test::silentOgg(2, 44100, 4);
    GetParam().craft(stream);
    if (GetParam().mend) mendChecksums(stream);
    std::string error;
    EXPECT_EQ(decodeOgg(stream, error), nullptr);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OggHostileTest,
    ::testing::Values(
        HostileStream{"CommentCountFarBeyondItsPacket",
                      [](Bytes& s) {
                          const size_t comment = findText(s, "\x03vorbis");
                          putU32(s, comment + 7 + 4 + 2, 0x40000000u);  // after the vendor "ks"
                      },
                      true, "broken Vorbis comment header"},
        HostileStream{"VendorLongerThanItsPacket",
                      [](Bytes& s) { putU32(s, findText(s, "\x03vorbis") + 7, 0x7fffffffu); }, true,
                      "broken Vorbis comment header"},
        HostileStream{"DamagedCodebookWithMendedChecksums",
                      [](Bytes& s) { s[findText(s, "\x05vorbis") + 8] ^= 0xFF; }, true, "broken Vorbis setup header"},
        // Past the codebooks the decoder checks for itself: a time-domain transform of an
        // unknown type (bits 150-165 of the tiny stream's setup packet).
        HostileStream{"UnknownTransformWithMendedChecksums",
                      [](Bytes& s) { s[findText(s, "\x05vorbis") + 19] = 0xFF; }, true, "decoder error"},
        HostileStream{"DamagedPage", [](Bytes& s) { s[s.size() - 1] ^= 0x55; }, false, "checksum mismatch"},
        HostileStream{"TrailingHalfPage", [](Bytes& s) { s.insert(s.end(), {'O', 'g', 'g', 'S', 0, 0}); }, false,
                      "broken OGG page"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ks
