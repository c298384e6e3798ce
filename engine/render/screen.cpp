/*
 * Holds a resolution request until the window collects it through takeRequest, or applies it at
 * once when no window is open. The size itself is kept in OverlayQueue, where windowChanged writes
 * it and width and height read it.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include "engine/draw/draw_list.h"

namespace ks {

int Screen::width() const { return owner.service<OverlayQueue>().screenWidth; }
int Screen::height() const { return owner.service<OverlayQueue>().screenHeight; }

void Screen::setResolution(int width, int height, bool fullScreen) {
    requestedWidth = std::max(width, 1);
    requestedHeight = std::max(height, 1);
    requestedFullScreen = fullScreen;
    if (windowOpen) {
        pending = true;
        return;
    }
    windowChanged(requestedWidth, requestedHeight, fullScreen);
}

void Screen::setFullScreen(bool fullScreen) {
    // A waiting request counts as the size to keep, so asking for 1280 x 720 and then full screen
    // keeps 1280 x 720.
    const int w = pending ? requestedWidth : width(), h = pending ? requestedHeight : height();
    setResolution(w, h, fullScreen);
}

bool Screen::takeRequest(int& width, int& height, bool& fullScreen) {
    if (!pending) return false;
    pending = false;
    width = requestedWidth;
    height = requestedHeight;
    fullScreen = requestedFullScreen;
    return true;
}

void Screen::windowChanged(int width, int height, bool fullScreen) {
    auto& overlay = owner.service<OverlayQueue>();
    // A zero or negative size leaves the stored one in place.
    if (width > 0 && height > 0) {
        overlay.screenWidth = width;
        overlay.screenHeight = height;
    }
    isFullScreen = fullScreen;
}

}  // namespace ks
