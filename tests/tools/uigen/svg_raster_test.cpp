/*
 * Checks the SVG rasteriser on the real art sources and on small inline texts. For the art it
 * looks at size, repeatable output and whether something was really painted; the inline texts
 * cover colour handling and sources that must be refused. Rasters are read as rows of four bytes
 * per pixel with alpha last.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/image_encode.h"
#include "tools/uigen/svg_raster.h"

namespace ks::test {
namespace {

// The folder comes from a macro set by the build. A file that cannot be opened gives an empty
// string, which the caller checks for.
std::string source(const std::string& name) {
    std::ifstream in(std::string(KS_UIGEN_SVG_DIR) + "/" + name + ".svg", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The art the menus and the HUD name, with the size each is drawn at.
struct Art {
    const char* name;
    int width, height;
};
// The rasteriser is given no size, so these numbers have to match what each source declares;
// resizing a picture means changing its row as well.
const Art kArt[] = {
    {"coin", 256, 256},       {"star", 256, 256},      {"star_empty", 256, 256}, {"lock", 256, 256},
    {"video", 256, 256},      {"arrow_left", 256, 256}, {"arrow_right", 256, 256}, {"arrow_up", 256, 256},
    {"arrow_down", 256, 256}, {"gas", 256, 256},       {"brake", 256, 256},      {"nitro", 256, 256},
    {"camera", 256, 256},     {"pause", 256, 256},     {"play", 256, 256},       {"home", 256, 256},
    {"settings", 256, 256},   {"back", 256, 256},      {"close", 256, 256},      {"sound_on", 256, 256},
    {"sound_off", 256, 256},  {"music_on", 256, 256},  {"music_off", 256, 256},  {"bike", 256, 256},
    {"quad", 256, 256},       {"trophy", 256, 256},    {"gift", 256, 256},       {"shop", 256, 256},
    {"logo", 1024, 320},      {"panel", 192, 192},     {"button", 192, 192},
};

TEST(SvgRasterTest, EveryPieceOfArtRastersToTheSameBytesTwiceAtItsOwnSize) {
    for (const Art& art : kArt) {
        // Adds the picture's name to each failure message inside the loop.
        SCOPED_TRACE(art.name);
        const std::string text = source(art.name);
        ASSERT_FALSE(text.empty()) << "no source";
        std::string error;
        const uigen::Raster first = uigen::rasteriseSvg(text, error);
        // An ASSERT rather than an EXPECT, because a failed raster is empty and reading its pixels
        // below would run past the end. It also ends the loop, so later pictures are not tried.
        ASSERT_EQ(first.width, art.width) << error;
        ASSERT_EQ(first.height, art.height);
        const uigen::Raster second = uigen::rasteriseSvg(text, error);
        EXPECT_TRUE(first.rgba == second.rgba);
        std::string encodeError;
        // Compares the encoded PNGs too, since equal pixels alone would not show that the encoder
        // is repeatable.
        EXPECT_TRUE(encodePng(first.width, first.height, first.rgba, encodeError) ==
                    encodePng(second.width, second.height, second.rgba, encodeError))
            << encodeError;
        // Drawn on a clear ground: the corner pixel is see-through, and a good part shows paint.
        EXPECT_EQ(first.rgba[3], 0) << "the top-left pixel is not transparent";
        size_t painted = 0;
        // Starting at 3 in steps of 4 visits just the alpha bytes; each one above 128 adds one to
        // the count.
        for (size_t i = 3; i < first.rgba.size(); i += 4) painted += first.rgba[i] > 128;
        // A tenth of the area must be painted: for a 256 by 256 picture that means more than 6553
        // of its 65536 pixels.
        EXPECT_GT(painted, size_t(art.width) * art.height / 10) << "next to nothing drawn";
    }
}

TEST(SvgRasterTest, ColoursComeOutStraightNotPremultiplied) {
    // A half-transparent orange square: premultiplied bytes would come out darker.
    const std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">
        <rect width="4" height="4" fill="#f5a623" fill-opacity="0.5"/></svg>)";
    std::string error;
    const uigen::Raster r = uigen::rasteriseSvg(text, error);
    ASSERT_EQ(r.width, 4) << error;
    // The red of the fill is 0xf5, or 245. Premultiplied by the half opacity it would be about
    // 123, far outside the tolerance of 2.
    EXPECT_NEAR(r.rgba[0], 0xf5, 2);
    EXPECT_NEAR(r.rgba[1], 0xa6, 2);
    EXPECT_NEAR(r.rgba[2], 0x23, 2);
    // Half of 255 is 127.5, so either way of rounding is accepted.
    EXPECT_NEAR(r.rgba[3], 128, 1);
}

TEST(SvgRasterTest, BrokenOrSizelessSourcesReportWhyInsteadOfDrawing) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"not XML", "this is not an svg"},
        {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)"},
        {"a huge size", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="4"/>)"},
        {"an empty text", ""},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a message left by an earlier failure cannot pass for this
        // one's.
        std::string error;
        const uigen::Raster r = uigen::rasteriseSvg(c.text, error);
        // A refusal shows in three ways together: zero width, no pixels and a reason. Callers can
        // therefore test the width and then print the error.
        EXPECT_EQ(r.width, 0) << c.what;
        EXPECT_TRUE(r.rgba.empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace ks::test
