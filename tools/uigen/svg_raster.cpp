/*
 * Turns SVG text into straight-alpha RGBA bytes by letting librsvg parse and draw it onto a Cairo
 * image surface. The document's own pixel size is read and checked first, since it sets the size
 * of both the surface and the output. The drawn words are then converted into the result. Library
 * objects are held in unique_ptrs, so early error returns release them too.
 */
#include "tools/uigen/svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace ks::uigen {

namespace {
// Inclusive limit per side: 4096 passes, 4097 is refused. It caps the RGBA output at 64 MiB.
constexpr int kMaxSide = 4096;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct HandleDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};

// Cairo keeps premultiplied native-endian ARGB words; the game wants straight RGBA bytes.
void unpremultiply(const unsigned char* data, int stride, Raster& out) {
    out.rgba.resize(size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by Cairo's stride, which may exceed width * 4, while the output is
        // tightly packed.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < out.width; ++x) {
            const uint32_t argb = row[x];
            const uint32_t a = argb >> 24;
            uint8_t* px = &out.rgba[(size_t(y) * out.width + x) * 4];
            // Adding a / 2 rounds to nearest: alpha 128 with stored 64 gives (16320 + 64) / 128 =
            // 128. Zero alpha would divide by zero, so it yields 0.
            const auto channel = [a](uint32_t premultiplied) {
                return a == 0 ? uint8_t(0) : uint8_t(std::min<uint32_t>(255, (premultiplied * 255 + a / 2) / a));
            };
            px[0] = channel((argb >> 16) & 0xff);
            px[1] = channel((argb >> 8) & 0xff);
            px[2] = channel(argb & 0xff);
            px[3] = uint8_t(a);
        }
    }
}
}  // namespace

Raster rasteriseSvg(const std::string& svgText, std::string& error) {
    GError* gerror = nullptr;
    std::unique_ptr<RsvgHandle, HandleDeleter> handle(rsvg_handle_new_from_data(
        reinterpret_cast<const guint8*>(svgText.data()), static_cast<gsize>(svgText.size()), &gerror));
    if (!handle) {
        error = gerror ? gerror->message : "not an SVG document";
        if (gerror) g_error_free(gerror);
        return {};
    }
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
        error = "the document declares no width and height in pixels";
        return {};
    }
    Raster out;
    out.width = static_cast<int>(std::lround(width));
    out.height = static_cast<int>(std::lround(height));
    if (out.width <= 0 || out.height <= 0 || out.width > kMaxSide || out.height > kMaxSide) {
        error = "the document's size " + std::to_string(out.width) + "x" + std::to_string(out.height) +
                " is empty or too large";
        return {};
    }
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    // Uses the rounded size, so the drawing is fitted to the whole-pixel surface.
    const RsvgRectangle viewport{0, 0, double(out.width), double(out.height)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
        error = gerror ? gerror->message : "cannot draw the document";
        if (gerror) g_error_free(gerror);
        // Returns a fresh Raster because out already has a nonzero width, which callers would take
        // as success.
        return {};
    }
    // Cairo requires a flush before its pixel memory is read directly, so pending drawing is
    // included.
    cairo_surface_flush(surface.get());
    unpremultiply(cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_stride(surface.get()), out);
    return out;
}

}  // namespace ks::uigen
