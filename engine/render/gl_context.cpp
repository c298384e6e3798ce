/*
 * Makes an OpenGL 3.3 core context current without showing a window. open() tries a hidden SDL
 * window, then EGL without surfaces, then EGL with a small pbuffer, and stops at the first that
 * works. Each attempt stores its handles in the members as soon as it has them, so close() can
 * undo a half-finished attempt before the next one starts. The reasons for failure gather in one
 * string, which is logged only when every way has failed.
 */
#include "engine/render/gl_context.h"

#include <SDL2/SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace ks {

namespace {

bool wantsSdl() {
    // Without an X or Wayland display SDL can only fail, noisily; go straight to EGL then.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

bool OffscreenContext::open() {
    // Drops any context from an earlier call, so open() can be repeated without leaking handles.
    close();
    std::string problems;
    if (wantsSdl() && openSdl(problems)) return true;
    if (openEgl(true, problems)) return true;
    if (openEgl(false, problems)) return true;
    Log::warning("no OpenGL 3.3 context could be made off screen:" + problems);
    return false;
}

bool OffscreenContext::openSdl(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem += std::string(" SDL video: ") + SDL_GetError() + ";";
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* created = SDL_CreateWindow("Kickstand", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                           SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!created) {
        problem += std::string(" SDL window: ") + SDL_GetError() + ";";
        close();
        return false;
    }
    window = created;
    // SDL also makes the new context current on this thread, so no separate call is needed.
    SDL_GLContext context = SDL_GL_CreateContext(created);
    if (!context) {
        problem += std::string(" SDL GL context: ") + SDL_GetError() + ";";
        close();
        return false;
    }
    sdlContext = context;
    how = "SDL hidden window";
    return true;
}

bool OffscreenContext::openEgl(bool surfaceless, std::string& problem) {
    EGLDisplay display = EGL_NO_DISPLAY;
    if (surfaceless) {
        // Asking with EGL_NO_DISPLAY queries the client extensions, which can be done before any
        // display exists. The platform call below depends on both of them.
        if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless") ||
            !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base")) {
            problem += " EGL has no surfaceless platform;";
            return false;
        }
        display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    } else {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    const char* label = surfaceless ? " EGL surfaceless" : " EGL pbuffer";
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        problem += std::string(label) + ": no display;";
        return false;
    }
    // From here on a failure must go through close(), which finds what to release through this
    // member.
    eglDisplay = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        problem += std::string(label) + ": no desktop OpenGL;";
        close();
        return false;
    }
    // A surface type of 0 asks for no particular surface support, as the surfaceless path never
    // creates one. The colour and depth sizes are minimums.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, surfaceless ? 0 : EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT,   EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                       EGL_DEPTH_SIZE,   24, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is checked as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found < 1) {
        problem += std::string(label) + ": no matching configuration;";
        close();
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        problem += std::string(label) + ": no 3.3 core context;";
        close();
        return false;
    }
    eglContext = context;
    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
        // The size hardly matters: GlRenderer::drawToPixels draws into a framebuffer of its own.
        const EGLint surfaceAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        if (surface == EGL_NO_SURFACE) {
            problem += std::string(label) + ": no pbuffer;";
            close();
            return false;
        }
        eglSurface = surface;
    }
    // In the surfaceless case both surfaces are EGL_NO_SURFACE, so there is no default framebuffer
    // to draw into.
    if (!eglMakeCurrent(display, surface, surface, context)) {
        problem += std::string(label) + ": the context could not be made current;";
        close();
        return false;
    }
    how = surfaceless ? "EGL surfaceless" : "EGL pbuffer";
    return true;
}

// The SDL video subsystem and the EGL display stay initialised for the rest of the process:
// shutting them down unloads Mesa's driver, so every later screenshot would pay to load it again
// and the driver's process-lifetime allocations could no longer be told apart from real leaks.
void OffscreenContext::close() {
    // The context goes before the window it was made for.
    if (sdlContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext));
    if (window) SDL_DestroyWindow(static_cast<SDL_Window*>(window));
    sdlContext = window = nullptr;
    if (eglDisplay) {
        EGLDisplay display = static_cast<EGLDisplay>(eglDisplay);
        // A context that is still current is only marked for deletion, so it is released first and
        // the destroy calls then take effect.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (eglSurface) eglDestroySurface(display, static_cast<EGLSurface>(eglSurface));
        if (eglContext) eglDestroyContext(display, static_cast<EGLContext>(eglContext));
    }
    eglDisplay = eglContext = eglSurface = nullptr;
    how.clear();
}

}  // namespace ks
