/*
 * Checks text from markup to vertices: parsing colour and bold tags into runs, decoding UTF-8,
 * laying out and drawing labels, and baking font atlases. The drawing tests place a label on a
 * 1920x1080 canvas, step a frame, then read the overlay layer's vertices, four for each visible
 * glyph. A changed property shows in those vertices only after another frame. Tests that need
 * glyphs skip themselves when no default font is found.
 */
#include <gtest/gtest.h>

#include "engine/ui/font_atlas.h"
#include "engine/ui/font_files.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ks::test {
namespace {

TEST(RichTextTest, TagsSplitTheTextIntoRuns) {
    const Color base{1, 1, 1, 1};
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, Color>> runs;
    };
    const Color red{1, 0, 0, 1};
    // The alpha byte 0x80 is 128, so the parsed colour is 128 / 255 rather than exactly one half.
    const Color half{0, 1, 0, 128 / 255.0f};
    // A closing tag returns to the enclosing colour, not to the base: after y the text is red
    // again. Malformed or unknown tags stay in the text as ordinary characters.
    const Case cases[] = {
        {"plain", {{"plain", base}}},
        {"a<color=#ff0000>b</color>c", {{"a", base}, {"b", red}, {"c", base}}},
        {"<color=red>x<color=#00ff0080>y</color>z</color>", {{"x", red}, {"y", half}, {"z", red}}},
        {"<size=3>kept</color>", {{"<size=3>kept</color>", base}}},  // unknown tag, unmatched close
        {"<color=#zz>bad", {{"<color=#zz>bad", base}}},
        {"open <color=red", {{"open <color=red", base}}},
    };
    for (const Case& c : cases) {
        const auto runs = parseRichText(c.text, base, false, true);
        // Stops here on a mismatch, because the loop indexes the expected runs by the parsed
        // count.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            const auto expected = decodeUtf8(c.runs[i].first);
            EXPECT_EQ(runs[i].codePoints, expected) << c.text << " run " << i;
            EXPECT_EQ(runs[i].color, c.runs[i].second) << c.text << " run " << i;
        }
    }
    const auto plain = parseRichText("<color=red>x</color>", base, false, false);
    ASSERT_EQ(plain.size(), 1u);
    // With the last argument false the tags are plain text: 11 characters for the opening tag, 1
    // for x and 8 for the closing tag.
    EXPECT_EQ(plain[0].codePoints.size(), 20u);
    const auto bold = parseRichText("a<b>b</b>", base, false, true);
    ASSERT_EQ(bold.size(), 2u);
    EXPECT_TRUE(bold[1].bold);
}

TEST(RichTextTest, Utf8DecodesAndReplacesBrokenBytes) {
    // C3 A9 gives 3 * 64 + 0x29 = 0xE9; the three-byte sequence E2 82 AC gives 0x2000 + 0x80 +
    // 0x2C = 0x20AC.
    EXPECT_EQ(decodeUtf8("\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{0xE9, 0x20AC}));
    EXPECT_EQ(decodeUtf8("a\xC3"), (std::vector<uint32_t>{'a', 0xFFFD}));
    // A broken byte costs one replacement character and decoding resumes at the next byte, so z
    // survives.
    EXPECT_EQ(decodeUtf8("\xFFz"), (std::vector<uint32_t>{0xFFFD, 'z'}));
}

class TextTest : public UiFixture {
protected:
    void SetUp() override {
        if (!findFontFile(nullptr, "", false)) GTEST_SKIP() << "DejaVuSans.ttf is not installed (scripts/setup.sh)";
        setScreen(1920, 1080);
        canvas = &makeCanvas();
    }
    // Builds a label of 40 units centred on the middle of the screen, so its rectangle spans 960
    // plus and minus half the width, and 540 plus and minus half the height.
    Text& label(const std::string& value, Vec2 size, TextAlignment alignment = TextAlignment::UpperLeft) {
        UiRect& rect = makeBox(canvas->object(), "Label", {960, 540}, size);
        Text* text = rect.object().addComponent<Text>();
        text->text = value;
        text->fontSize = 40;
        text->alignment = alignment;
        return *text;
    }
    // Hands out a reference to the layer itself, so a test that compares two frames must copy the
    // vertices first.
    const DrawList& drawn() { return engine->service<OverlayQueue>().layer(UiService::kOverlayLayer); }
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, GlyphsAreDrawnFromTheBakedAtlasInsideTheRectangle) {
    Text& speed = label("120 km/h", {400, 60});
    stepFrames(1);
    EXPECT_EQ(drawn().vertices.size(), 7u * 4);  // the space draws nothing
    ASSERT_EQ(drawn().commands.size(), 1u);
    ASSERT_TRUE(drawn().commands[0].texture);
    EXPECT_GT(drawn().commands[0].texture->width, 0);
    // The 400x60 rectangle covers x 760..1160 and y 510..570; one pixel of slack is allowed on
    // each side.
    for (const DrawVertex& v : drawn().vertices) {
        EXPECT_GE(v.x, 760 - 1);
        EXPECT_LE(v.x, 1160 + 1);
        EXPECT_GE(v.y, 510 - 1);
        EXPECT_LE(v.y, 570 + 1);
    }
    EXPECT_EQ(speed.renderedLineCount(), 1);
}

TEST_F(TextTest, AlignmentPlacesTheLine) {
    Text& text = label("Lap", {600, 100}, TextAlignment::UpperLeft);
    // Steps a frame first so that the alignment just set is laid out, then takes the smallest x of
    // the vertices.
    const auto leftEdge = [&] {
        stepFrames(1);
        float x = 1e9f;
        for (const DrawVertex& v : drawn().vertices) x = std::min(x, v.x);
        return x;
    };
    const float left = leftEdge();
    text.alignment = TextAlignment::MiddleCenter;
    const float centre = leftEdge();
    text.alignment = TextAlignment::LowerRight;
    const float right = leftEdge();
    const float width = text.renderedSize().x;
    // The 600 wide rectangle spans 660..1260, so the line starts at 660, at half its width before
    // 960, or at its full width before 1260.
    EXPECT_NEAR(left, 660, 4);
    EXPECT_NEAR(centre, 960 - width / 2, 4);
    EXPECT_NEAR(right, 1260 - width, 4);
}

TEST_F(TextTest, LongTextWrapsAtSpacesAndBestFitShrinks) {
    Text& text = label("WATCH VIDEO TO CLAIM THIS REWARD", {300, 200});
    stepFrames(1);
    EXPECT_GT(text.renderedLineCount(), 1);
    EXPECT_LE(text.renderedSize().x, 300);

    // Without wrapping only a smaller font can make the line fit, so best fit has to go below the
    // 40 that was set, although it may go up to 60.
    text.wrap = false;
    text.bestFit = true;
    text.minSize = 8;
    text.maxSize = 60;
    stepFrames(1);
    EXPECT_EQ(text.renderedLineCount(), 1);
    EXPECT_LT(text.renderedFontSize(), 40);
    EXPECT_LE(text.renderedSize().x, 300);
}

TEST_F(TextTest, ColourTagsColourTheirGlyphs) {
    label("a<color=#ff0000>b</color>", {400, 60});
    stepFrames(1);
    // Two glyphs of four vertices; the tags draw nothing, so vertices 4 to 7 belong to the red b.
    ASSERT_EQ(drawn().vertices.size(), 8u);
    EXPECT_EQ(drawn().vertices[0].r, 51);  // the default dark grey
    EXPECT_EQ(drawn().vertices[4].r, 255);
    EXPECT_EQ(drawn().vertices[4].g, 0);
}

TEST_F(TextTest, AShadowDrawsEveryGlyphOnceMoreUnderneathAndOffset) {
    Text& text = label("a<color=#ff000080>b</color>", {400, 60});
    text.color = {1, 1, 1, 1};
    stepFrames(1);
    ASSERT_EQ(drawn().vertices.size(), 8u) << "no shadow while its colour is clear";
    // A copy, since the next frame redraws the layer.
    const std::vector<DrawVertex> plain = drawn().vertices;
    text.shadowColor = {0, 0, 0, 0.5f};
    text.shadowOffset = {3, -4};
    stepFrames(1);
    const std::vector<DrawVertex>& shadowed = drawn().vertices;
    ASSERT_EQ(shadowed.size(), 16u);
    for (size_t v = 0; v < 8; ++v) {
        // Drawn first, so under the text: 3 right and 4 down (the screen's y runs down).
        EXPECT_NEAR(shadowed[v].x, plain[v].x + 3, 1.01f) << v;
        EXPECT_NEAR(shadowed[v].y, plain[v].y + 4, 1.01f) << v;
        EXPECT_EQ(shadowed[v].r, 0) << v;
        // The text on top is where it was.
        EXPECT_EQ(shadowed[v + 8].x, plain[v].x) << v;
        EXPECT_EQ(shadowed[v + 8].r, plain[v].r) << v;
    }
    // Half of 255 is 127.5, rounded to 128. Under the b it is multiplied by that glyph's alpha,
    // 0.5 * 128 = 64.
    EXPECT_EQ(shadowed[0].a, 128) << "the shadow's own alpha under an opaque glyph";
    EXPECT_EQ(shadowed[4].a, 64) << "and fading with a half-clear one";
}

TEST_F(TextTest, HugeSizesScaleUpFromACappedBake) {
    Text& text = label("H", {1000, 600}, TextAlignment::MiddleCenter);
    // Measures the drawn height at a given font size, from the topmost to the lowest vertex of the
    // single H.
    const auto glyphHeight = [&](int size) {
        text.fontSize = size;
        stepFrames(1);
        float top = 1e9f, bottom = -1e9f;
        for (const DrawVertex& v : drawn().vertices) {
            top = std::min(top, v.y);
            bottom = std::max(bottom, v.y);
        }
        return bottom - top;
    };
    const float small = glyphHeight(100);
    const float huge = glyphHeight(300);
    EXPECT_GT(small, 50);
    // The height must still grow in proportion, 300 / 100 = 3, even though the atlas width is held
    // to 2048.
    EXPECT_NEAR(huge / small, 3, 0.1);
    EXPECT_LE(drawn().commands[0].texture->width, 2048);
}

TEST(FontLibraryTest, MissingContentFontFallsBackWithAWarning) {
    // Created ahead of the library so that it catches the warning for the missing file.
    LogCapture capture;
    FontLibrary fonts(nullptr);
    if (!findFontFile(nullptr, "", false)) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    const FontAtlas* atlas = fonts.atlas("fonts/Missing.ttf", false, 24);
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(capture.contains("fonts/Missing.ttf"));
    EXPECT_EQ(atlas->pixelSize(), 24);
    // The same pointer shows that 24.2 shares the atlas baked at 24 pixels.
    EXPECT_EQ(fonts.atlas("fonts/Missing.ttf", false, 24.2f), atlas);  // reused, not baked again
    EXPECT_GT(atlas->glyph('A').advance, 0);
    EXPECT_EQ(atlas->glyph(0x4E2D).advance, atlas->glyph('?').advance);  // not in the atlas
}

TEST(FontLibraryTest, AHudsWorthOfFacesAndSizesIsBakedOnceNotEveryFrame) {
    FontLibrary fonts(nullptr);
    if (!findFontFile(nullptr, "", false)) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    // 24 sizes in two weights make 48 atlases, requested three times over. A cache too small to
    // hold them all would bake again in the second and third rounds and push the count past 48.
    for (int frame = 0; frame < 3; ++frame)
        for (int size = 8; size < 32; ++size)
            for (bool bold : {false, true}) ASSERT_NE(fonts.atlas("", bold, float(size)), nullptr);
    EXPECT_EQ(fonts.bakes(), 48);
}

}  // namespace
}  // namespace ks::test
