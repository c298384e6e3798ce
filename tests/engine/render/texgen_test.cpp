#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/platform/image_encode.h"
#include "engine/render/texgen/noise.h"
#include "engine/render/texgen/surfaces.h"
#include "engine/render/texture_library.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

TEST(TextureGeneratorTest, EveryTextureComesOutByteForByteTheSameTwice) {
    ASSERT_FALSE(texgen::textureNames().empty());
    for (const std::string& name : texgen::textureNames()) {
        SCOPED_TRACE(name);
        const Image first = texgen::makeTexture(name), second = texgen::makeTexture(name);
        ASSERT_GT(first.width, 0);
        ASSERT_EQ(first.rgba.size(), static_cast<size_t>(first.width) * static_cast<size_t>(first.height) * 4);
        EXPECT_EQ(first.rgba, second.rgba);
        std::string error;
        EXPECT_EQ(encodePng(first.width, first.height, first.rgba, error), encodePng(second.width, second.height, second.rgba, error))
            << "the files the build writes are the same bytes too";
    }
}

// The mean difference between two columns (or rows) of a picture.
double stepBetween(const Image& image, int a, int b, bool columns) {
    const int length = columns ? image.height : image.width;
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        const size_t pa = columns ? (static_cast<size_t>(i) * static_cast<size_t>(image.width) + static_cast<size_t>(a)) * 4
                                  : (static_cast<size_t>(a) * static_cast<size_t>(image.width) + static_cast<size_t>(i)) * 4;
        const size_t pb = columns ? (static_cast<size_t>(i) * static_cast<size_t>(image.width) + static_cast<size_t>(b)) * 4
                                  : (static_cast<size_t>(b) * static_cast<size_t>(image.width) + static_cast<size_t>(i)) * 4;
        for (int c = 0; c < 3; ++c) sum += std::abs(static_cast<int>(image.rgba[pa + static_cast<size_t>(c)]) - image.rgba[pb + static_cast<size_t>(c)]);
    }
    return sum / length;
}

TEST(TextureGeneratorTest, GroundSurfacesRepeatWithoutASeam) {
    // Across the wrap (last column to first) a surface changes no more than between any two
    // neighbours inside it; a seam would show as a line on every repeat of the ground.
    // (The road pictures run edge to edge across the road and have the centre line's dash
    // starting at their top; the noise test below covers how they repeat.)
    for (const char* name : {"grass", "dirt", "sand", "mud", "clouds"}) {
        SCOPED_TRACE(name);
        const Image image = texgen::makeTexture(name);
        ASSERT_GT(image.width, 2);
        for (bool columns : {true, false}) {
            const int last = (columns ? image.width : image.height) - 1;
            double roughest = 0;
            for (int k = 0; k < last; ++k) roughest = std::max(roughest, stepBetween(image, k, k + 1, columns));
            EXPECT_LE(stepBetween(image, last, 0, columns), roughest * 1.05) << (columns ? "left and right edges" : "top and bottom edges");
        }
    }
}

TEST(TextureGeneratorTest, TheNoiseRepeatsExactlyOverOnePicture) {
    struct Case {
        float u, v;
        int period, octaves;
    };
    for (const Case& c : {Case{0.1f, 0.7f, 3, 4}, Case{0.93f, 0.02f, 16, 4}, Case{0.5f, 0.5f, 2, 6}, Case{0.999f, 0.001f, 5, 2}}) {
        const float here = texgen::fractalNoise(c.u, c.v, c.period, c.octaves, 0.5f, 7);
        EXPECT_NEAR(texgen::fractalNoise(c.u + 1, c.v, c.period, c.octaves, 0.5f, 7), here, 1e-5f) << c.u << "," << c.v;
        EXPECT_NEAR(texgen::fractalNoise(c.u, c.v + 1, c.period, c.octaves, 0.5f, 7), here, 1e-5f) << c.u << "," << c.v;
        EXPECT_NEAR(texgen::fractalNoise(c.u - 1, c.v - 1, c.period, c.octaves, 0.5f, 7), here, 1e-5f) << c.u << "," << c.v;
    }
    // Continuous across the wrap: just either side of the edge the values nearly agree.
    EXPECT_NEAR(texgen::fractalNoise(0.9999f, 0.3f, 4, 3, 0.5f, 9), texgen::fractalNoise(0.0001f, 0.3f, 4, 3, 0.5f, 9), 0.01f);
}

TEST(TextureGeneratorTest, AnUnknownNameMakesNothing) { EXPECT_EQ(texgen::makeTexture("plaid").width, 0); }

class GeneratedTextureFallbackTest : public EngineFixture {};

TEST_F(GeneratedTextureFallbackTest, AGeneratedTextureMissingFromTheContentIsMadeInCodeWithAWarning) {
    EngineConfig config = testConfig();
    config.contentDir = std::filesystem::temp_directory_path() / "ks_no_content_here";
    recreate(config);
    ImagePtr grass = engine->service<TextureLibrary>().texture(generatedTexture("grass"));
    ASSERT_TRUE(grass);
    EXPECT_EQ(grass->rgba, texgen::makeTexture("grass").rgba);
    EXPECT_TRUE(log->contains("making it in code"));
    EXPECT_FALSE(engine->service<TextureLibrary>().texture(generatedTexture("plaid")));
}

}  // namespace
}  // namespace ks::test
