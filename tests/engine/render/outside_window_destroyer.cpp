/*
 * Opens a second connection to the X server and destroys the current GL window through it, taking
 * the Xlib functions from the copy already loaded in the process.
 */
#include "tests/engine/render/outside_window_destroyer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

namespace ks::test {

// Xlib is reached through SDL's copy, so the suite needs no X link of its own.
bool destroyCurrentWindowFromAnotherClient() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version to know the struct's layout, so it must be set before
    // the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return false;
    using Open = Display* (*)(const char*);
    using Destroy = int (*)(Display*, Window);
    using Sync = int (*)(Display*, int);
    using Close = int (*)(Display*);
    auto open = reinterpret_cast<Open>(dlsym(xlib, "XOpenDisplay"));
    auto destroy = reinterpret_cast<Destroy>(dlsym(xlib, "XDestroyWindow"));
    auto sync = reinterpret_cast<Sync>(dlsym(xlib, "XSync"));
    auto close = reinterpret_cast<Close>(dlsym(xlib, "XCloseDisplay"));
    Display* other = open ? open(nullptr) : nullptr;
    const bool done = other && destroy && sync && close;
    if (done) {
        destroy(other, info.info.x11.window);
        // Waits until the server has handled the request, so the window is already gone on return.
        sync(other, 0);
        close(other);
    }
    dlclose(xlib);
    return done;
}

}  // namespace ks::test
