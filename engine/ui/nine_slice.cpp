#include "engine/ui/nine_slice.h"

#include <algorithm>

namespace ks {

namespace {
// Two corner sizes that fit a length: kept when they do, scaled down alike when they do not.
void fitCorners(float length, float& low, float& high) {
    low = std::max(low, 0.0f);
    high = std::max(high, 0.0f);
    const float sum = low + high;
    if (sum > length && sum > 0) {
        const float k = std::max(length, 0.0f) / sum;
        low *= k;
        high *= k;
    }
}
}  // namespace

SliceGrid sliceGridUnits(const UiBox& box, const Vec4& insetPixels, Vec2 pictureSize, const Vec4& cornerUnits) {
    float left = cornerUnits.x, bottom = cornerUnits.y, right = cornerUnits.z, top = cornerUnits.w;
    fitCorners(box.size.x, left, right);
    fitCorners(box.size.y, bottom, top);
    const Vec2 lo = box.min, hi = box.max();
    SliceGrid grid{};
    grid.x[0] = lo.x;
    grid.x[1] = lo.x + left;
    grid.x[2] = hi.x - right;
    grid.x[3] = hi.x;
    grid.y[0] = lo.y;
    grid.y[1] = lo.y + bottom;
    grid.y[2] = hi.y - top;
    grid.y[3] = hi.y;
    const float w = std::max(pictureSize.x, 1.0f), h = std::max(pictureSize.y, 1.0f);
    const float l = std::clamp(insetPixels.x / w, 0.0f, 1.0f), r = std::clamp(insetPixels.z / w, 0.0f, 1.0f);
    const float b = std::clamp(insetPixels.y / h, 0.0f, 1.0f), t = std::clamp(insetPixels.w / h, 0.0f, 1.0f);
    grid.u[0] = 0;
    grid.u[1] = l;
    grid.u[2] = std::max(l, 1 - r);
    grid.u[3] = 1;
    // The picture's rows run top to bottom while the box's y runs up.
    grid.v[0] = 1;
    grid.v[1] = 1 - b;
    grid.v[2] = std::min(1 - b, t);
    grid.v[3] = 0;
    return grid;
}

SliceGrid sliceGrid(const UiBox& box, const Vec4& insetPixels, Vec2 pictureSize, float pixelsPerUnit) {
    const float scale = pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 1;
    return sliceGridUnits(box, insetPixels, pictureSize, insetPixels * scale);
}

}  // namespace ks
