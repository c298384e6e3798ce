#include <gtest/gtest.h>

#include "engine/ui/nine_slice.h"

namespace ks::test {
namespace {

// A 192-pixel face cut 64 pixels in from every side, shown at two pixels per unit: its corners
// are 32 units square wherever the box has room for them.
TEST(NineSliceTest, CornersKeepTheirSizeAsTheBoxScalesAndShrinkOnlyWhenTheyWouldOverlap) {
    const Vec4 insets{64, 64, 64, 64};
    const Vec2 picture{192, 192};
    struct Case {
        const char* what;
        UiBox box;
        float corner_x, corner_y;  // the expected corner size in units along each axis
    };
    const Case cases[] = {
        {"a small button", {{0, 0}, {120, 80}}, 32, 32},
        {"the same stretched wide", {{0, 0}, {900, 80}}, 32, 32},
        {"stretched tall and moved", {{-50, 300}, {120, 700}}, 32, 32},
        {"exactly two corners wide", {{10, 10}, {64, 64}}, 32, 32},
        {"narrower than two corners", {{0, 0}, {40, 200}}, 20, 32},
        {"lower than two corners", {{0, 0}, {200, 16}}, 32, 8},
        {"no area at all", {{5, 5}, {0, 0}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SliceGrid g = sliceGrid(c.box, insets, picture, 2);
        const Vec2 hi = c.box.max();
        EXPECT_FLOAT_EQ(g.x[0], c.box.min.x);
        EXPECT_FLOAT_EQ(g.x[1] - g.x[0], c.corner_x);
        EXPECT_FLOAT_EQ(g.x[3] - g.x[2], c.corner_x);
        EXPECT_FLOAT_EQ(g.x[3], hi.x);
        EXPECT_FLOAT_EQ(g.y[0], c.box.min.y);
        EXPECT_FLOAT_EQ(g.y[1] - g.y[0], c.corner_y);
        EXPECT_FLOAT_EQ(g.y[3] - g.y[2], c.corner_y);
        EXPECT_FLOAT_EQ(g.y[3], hi.y);
        // The picture is cut at the same place whatever the box: the corners show the picture's
        // corners whole, squeezed at worst, never cropped.
        EXPECT_FLOAT_EQ(g.u[1], 64.0f / 192);
        EXPECT_FLOAT_EQ(g.u[2], 1 - 64.0f / 192);
        EXPECT_FLOAT_EQ(g.v[0], 1) << "the box's bottom shows the picture's last row";
        EXPECT_FLOAT_EQ(g.v[1], 1 - 64.0f / 192);
        EXPECT_FLOAT_EQ(g.v[3], 0);
    }
}

TEST(NineSliceTest, UnevenInsetsCutEachSideOnItsOwn) {
    // 100x50 pixels, cut 10 left, 5 bottom, 30 right, 20 top, one pixel per unit.
    const SliceGrid g = sliceGrid({{0, 0}, {300, 200}}, {10, 5, 30, 20}, {100, 50}, 1);
    const float xs[4] = {0, 10, 270, 300}, ys[4] = {0, 5, 180, 200};
    const float us[4] = {0, 0.1f, 0.7f, 1}, vs[4] = {1, 0.9f, 0.4f, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(g.x[i], xs[i]) << i;
        EXPECT_FLOAT_EQ(g.y[i], ys[i]) << i;
        EXPECT_NEAR(g.u[i], us[i], 1e-6f) << i;
        EXPECT_NEAR(g.v[i], vs[i], 1e-6f) << i;
    }
    // Insets that cross inside the picture meet instead of reading it backwards.
    const SliceGrid crossed = sliceGrid({{0, 0}, {300, 200}}, {80, 40, 80, 40}, {100, 50}, 1);
    EXPECT_LE(crossed.u[1], crossed.u[2]);
    EXPECT_GE(crossed.v[1], crossed.v[2]);
    // A zero or negative scale falls back to one pixel per unit instead of dividing by it.
    const SliceGrid unscaled = sliceGrid({{0, 0}, {300, 200}}, {10, 5, 30, 20}, {100, 50}, 0);
    EXPECT_FLOAT_EQ(unscaled.x[1], 10);
}

}  // namespace
}  // namespace ks::test
