/*
 * Runs the game in an SDL window with an OpenGL context, and draws single pictures of the scene to
 * PNG files. The window loop drains the event queue, runs one engine frame, swaps buffers, applies
 * a requested resolution and then waits out the frame cap. Events can pause the application, and
 * while it is paused the loop only waits for events and checks that the window still exists.
 * Teardown detaches the renderer before its context is deleted. Screenshots borrow the window's
 * renderer when one is attached and otherwise make a temporary context.
 */
#include "engine/render/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/draw/draw_list.h"
#include "engine/platform/image_encode.h"
#include "engine/platform/sdl_events.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_service.h"
#include "engine/render/screen.h"
#include "engine/render/x_error_guard.h"

namespace ks {

void tuneAllocatorForRendering() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Blocks below 32 MiB now come from the heap instead of their own mappings, and the heap's
        // free top is handed back only beyond 256 MiB. A 1280x720 buffer at 4 bytes a pixel, about
        // 3.7 MB, is thus reused without new page faults.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    });
}

namespace {

using SteadyClock = std::chrono::steady_clock;

void updateScreenSize(Engine& engine, SDL_Window* window) {
    int width = 0, height = 0;
    // This is the size in pixels, which can be larger than the window's size on a high-DPI
    // display.
    SDL_GL_GetDrawableSize(window, &width, &height);
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    engine.service<Screen>().windowChanged(width, height, full);
}

// Applies a resolution the game asked for during the frame.
void applyScreenRequest(Engine& engine, SDL_Window* window) {
    int width = 0, height = 0;
    bool full = false;
    if (!engine.service<Screen>().takeRequest(width, height, full)) return;
    if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(std::string("full screen could not be switched: ") + SDL_GetError());
    // Full screen is left first, because a new size is meant for the windowed state. A full-screen
    // request ignores width and height, as it takes the desktop's resolution.
    if (!full) SDL_SetWindowSize(window, width, height);
    // The size is read back rather than taken from the request, since the window system may grant
    // a different one.
    updateScreenSize(engine, window);
}

// The parts of the window loop that react to one event; returns false when the player quits.
struct WindowEvents {
    Engine& engine;
    SDL_Window* window;
    // Also read by the frame loop, which runs no frames while it is set.
    bool paused = false;

    bool handle(const SDL_Event& event) {
        // Published before the switch, so subscribers receive every event, including the quit and
        // those of other windows.
        engine.service<SdlEventHub>().publish(event);
        switch (event.type) {
            case SDL_QUIT: return false;
            case SDL_KEYDOWN:
                // Key repeats are ignored; otherwise holding F11 would keep switching back and
                // forth.
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
                        Log::warning(std::string("full screen could not be switched: ") + SDL_GetError());
                    updateScreenSize(engine, window);
                }
                break;
            case SDL_WINDOWEVENT:
                // A window closed earlier in the process may still have focus and size news
                // queued; only this window's own may pause or resize the game.
                if (event.window.windowID != SDL_GetWindowID(window)) break;
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: updateScreenSize(engine, window); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: setPaused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: setPaused(false); break;
                    default: break;
                }
                break;
            default: break;
        }
        return true;
    }

    void setPaused(bool value) {
        // Minimising can send both a minimised and a focus-lost event; the engine hears only about
        // real changes.
        if (paused == value) return;
        paused = value;
        engine.setApplicationPaused(value);
    }
};

}  // namespace

// Each early return below undoes exactly what was set up before it, in reverse order, so a new
// step that can fail needs the same unwinding.
bool runWindowed(Engine& engine, const WindowOptions& options, const std::function<void()>& beforeFrame) {
    tuneAllocatorForRendering();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::warning(std::string("no display is available for the window: ") + SDL_GetError());
        return false;
    }
    // Made after SDL's video start, because the guard only uses an Xlib that is already loaded. As
    // a local it outlives the SDL_DestroyWindow calls below, so errors raised there are still
    // caught.
    XErrorGuard xErrors;
    // Without X or Wayland SDL falls back to drivers that show nothing; a player would face an
    // invisible game that never ends.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        Log::warning("no display is available for the window (SDL found only its '" + driver + "' video driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // These attributes must be set before the window is created, because SDL uses them to choose
    // its pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!options.shown) flags |= SDL_WINDOW_HIDDEN;
    // The largest of the three values wins: a width of 0 with no minimum opens 64 units wide, and
    // a width of 800 with a minimum of 1024 opens at 1024.
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max({options.width, options.minWidth, 64}),
                                          std::max({options.height, options.minHeight, 64}), flags);
    if (!window) {
        Log::warning(std::string("the window could not be opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetWindowMinimumSize(window, std::max(options.minWidth, 64), std::max(options.minHeight, 64));
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::warning(std::string("no OpenGL 3.3 core context for the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // A refused swap interval is only logged; the frame cap in the loop works without it.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0)
        Log::info(std::string("vsync could not be ") + (options.vsync ? "enabled" : "disabled") + ": " + SDL_GetError());

    auto& renderService = engine.service<RenderService>();
    auto backend = std::make_unique<GlRenderer>();
    if (!backend->valid()) {
        Log::warning("the renderer could not start in this OpenGL context");
        // The renderer goes before its context, since releasing GL objects needs that context to
        // be current.
        backend.reset();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    renderService.attachBackend(std::move(backend));
    auto& screen = engine.service<Screen>();
    screen.setWindowOpen(true);
    screen.setTargetFrameRate(options.frameRateCap);
    updateScreenSize(engine, window);
    Log::info(std::string("window open: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    WindowEvents events{engine, window};
    auto lastFrame = SteadyClock::now();
    bool running = true;
    while (running && !engine.quitRequested()) {
        SDL_Event event;
        while (running && SDL_PollEvent(&event)) running = events.handle(event);
        if (!running) break;
        if (events.paused) {
            // A paused game runs no frames; it wakes for the next event. Losing the window
            // also takes the focus, so a destroyed window is looked for here.
            if (SDL_WaitEventTimeout(&event, 100)) running = events.handle(event);
            // Moves the clock along during the pause, so the first frame afterwards does not get
            // the whole pause as its time step.
            lastFrame = SteadyClock::now();
            if (xErrors.checkWindow(window)) break;
            continue;
        }
        const auto frameStart = SteadyClock::now();
        // Measured from one frame start to the next, so it includes the swap and any sleep for the
        // cap.
        const double realSeconds = std::chrono::duration<double>(frameStart - lastFrame).count();
        lastFrame = frameStart;
        if (beforeFrame) beforeFrame();
        engine.frame(realSeconds);
        SDL_GL_SwapWindow(window);
        // Errors from drawing or the swap are noted by now. Leaving here keeps the resolution
        // change from touching a window that is gone.
        if (xErrors.windowLost()) break;
        applyScreenRequest(engine, window);
        // The cap is read every frame, so a change takes effect at once. At 60 the next frame is
        // due 1/60 s, about 16.7 ms, after this one began; a late frame does not sleep, and the
        // lost time is not made up.
        if (const int cap = screen.targetFrameRate(); cap > 0) {
            const auto due = frameStart + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / cap));
            if (SteadyClock::now() < due) std::this_thread::sleep_until(due);
        }
    }

    if (xErrors.windowLost()) Log::info("the window was destroyed from outside the game; closing");
    // Must come before the context is deleted, so that the backend is not used without one.
    renderService.detachBackend();
    screen.setWindowOpen(false);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    // A lost window has already been logged above, so only other X errors are reported here.
    if (const int code = xErrors.firstErrorCode(); code != 0 && !xErrors.windowLost())
        Log::warning("the X server reported error " + std::to_string(code) + " while the window was open");
    // The video subsystem stays up: quitting it unloads the GL driver, which a later screenshot
    // or window would only load again.
    return true;
}

bool saveScreenshot(Engine& engine, const std::filesystem::path& png, int width, int height) {
    tuneAllocatorForRendering();
    auto& renderService = engine.service<RenderService>();
    std::vector<uint8_t> pixels;
    bool drawn = false;
    if (GlRenderer* current = renderService.backend()) {
        // Inside the window: its context is current, draw with the renderer already warmed up.
        drawn = current->drawToPixels(renderService, width, height, pixels);
        // Gives drawing back to the window's own framebuffer after the off-screen pass.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        OffscreenContext context;
        if (!context.open()) {
            Log::warning("screenshot: no OpenGL context could be made");
            return false;
        }
        {
            // The inner block destroys the renderer before context.close(), while its GL context
            // still exists.
            GlRenderer renderer;
            if (renderer.valid()) drawn = renderer.drawToPixels(renderService, width, height, pixels);
            else Log::warning("screenshot: the renderer could not start (" + context.kind() + ")");
        }
        context.close();
    }
    // Both routes meet here, so a failed draw never writes a file.
    if (!drawn) {
        Log::warning("screenshot: nothing was drawn");
        return false;
    }
    return writePngFile(png, width, height, pixels);
}

}  // namespace ks
