#pragma once
// Nine-slice geometry: a picture cut by four insets into corners that keep their size, edges
// that stretch along one axis and a middle that stretches along both, so a rounded panel or
// button face of any size keeps crisp, round corners.
#include "engine/core/math.h"
#include "engine/ui/ui_geometry.h"

namespace ks {

// The grid's lines across the box (canvas units, y up: x[0] left ... x[3] right, y[0] bottom ...
// y[3] top) and the texture coordinates on them (v runs down the picture's rows).
struct SliceGrid {
    float x[4], y[4];
    float u[4], v[4];
};

// The grid for a box whose picture is cut `insetPixels` (left, bottom, right, top) in from its
// sides, shown at `pixelsPerUnit` picture pixels per canvas unit. Corners keep their size while
// the box has room for them; a box narrower (or lower) than two corners shrinks the corners of
// that axis alike until they meet, so nothing folds over.
SliceGrid sliceGrid(const UiBox& box, const Vec4& insetPixels, Vec2 pictureSize, float pixelsPerUnit);

// The same with the corners given in canvas units, for a face drawn inside a frame.
SliceGrid sliceGridUnits(const UiBox& box, const Vec4& insetPixels, Vec2 pictureSize, const Vec4& cornerUnits);

}  // namespace ks
