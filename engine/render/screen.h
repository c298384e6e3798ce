#pragma once
// Screen: the game's view of the display: its size, full-screen state and the frame-rate cap.
// Game code asks for a new resolution here; the window applies it after the frame, and headless
// the size changes at once, so quality and memory upkeep behave the same in tests.
#include "engine/core/engine.h"

namespace ks {

class Screen : public EngineService {
public:
    explicit Screen(Engine& engine) : owner(engine) {}

    // --- size
    // The drawable width in pixels.
    int width() const;
    // The drawable height in pixels.
    int height() const;
    // True while the window covers the whole display.
    bool fullScreen() const { return isFullScreen; }
    // Asks for a window of width x height pixels (each at least 1), in or out of full screen.
    void setResolution(int width, int height, bool fullScreen);
    // Asks for full screen on or off, keeping the size.
    void setFullScreen(bool fullScreen);

    // --- frame rate
    // Frames per second the window loop runs at most (0: only vsync limits it).
    int targetFrameRate() const { return frameRate; }
    // Changes the cap; negative values mean no cap.
    void setTargetFrameRate(int framesPerSecond) { frameRate = framesPerSecond < 0 ? 0 : framesPerSecond; }

    // --- the window's side
    // Hands over a pending resolution request and clears it; false when there is none.
    bool takeRequest(int& width, int& height, bool& fullScreen);
    // Records what the window actually shows now (after a resize or an F11).
    void windowChanged(int width, int height, bool fullScreen);
    // True while a window is open (requests wait for it instead of applying at once).
    void setWindowOpen(bool open) { windowOpen = open; }

private:
    Engine& owner;
    bool isFullScreen = false;
    bool windowOpen = false;
    bool pending = false;
    int requestedWidth = 0, requestedHeight = 0;
    bool requestedFullScreen = false;
    int frameRate = 60;
};

}  // namespace ks
