#pragma once
// The game window and its frame loop, and screenshots of the current scene.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/engine.h"

namespace ks {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    // The window cannot be made smaller than this (0: no limit beyond a few pixels).
    int minWidth = 0;
    int minHeight = 0;
    bool fullscreen = false;
    int frameRateCap = 60;  // frames per second at most; 0 = no cap beyond vsync
    bool vsync = true;
    // False opens the window unmapped: it draws but never takes the desktop's focus from
    // another window (tests run side by side on one display).
    bool shown = true;
    std::string title = "Kickstand";
};

// Opens a resizable window with an OpenGL 3.3 core context and runs engine frames until the game
// or the player quits: every SDL event goes to the SdlEventHub, F11 toggles full screen, focus
// loss and minimising pause the application. `beforeFrame` runs before each frame. Returns true
// after a clean quit, false (with a log line) when no display or context is available.
bool runWindowed(Engine& engine, const WindowOptions& options, const std::function<void()>& beforeFrame = {});

// Draws the engine's current scene (cameras, then the overlay lists) once off screen and writes
// it as a PNG of width x height pixels. Works inside the window, under Xvfb and with no display
// at all (EGL). Returns false with a log line on failure.
bool saveScreenshot(Engine& engine, const std::filesystem::path& png, int width = 1280, int height = 720);

// Tells glibc to keep large blocks instead of returning them after every frame, which the
// software renderer otherwise pays for in page faults. Runs once per process.
void tuneAllocatorForRendering();

}  // namespace ks
