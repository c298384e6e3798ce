#include "engine/render/x_error_guard.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace ks {

namespace {

using SetHandler = XErrorHandler (*)(XErrorHandler);

// Xlib calls the handler from inside its own calls, where nothing but flags may be touched.
std::atomic<bool> lost{false};
std::atomic<int> firstCode{0};
XErrorHandler previous = nullptr;
SetHandler setHandler = nullptr;
void* xlibHandle = nullptr;
int installs = 0;

int noteError(Display*, XErrorEvent* event) {
    int none = 0;
    firstCode.compare_exchange_strong(none, event->error_code);
    if (event->error_code == BadDrawable || event->error_code == BadWindow) lost.store(true);
    return 0;
}

SetHandler findSetHandler() {
    // Only when SDL already loaded Xlib: the guard must not pull X into a Wayland session.
    xlibHandle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlibHandle) return nullptr;
    return reinterpret_cast<SetHandler>(dlsym(xlibHandle, "XSetErrorHandler"));
}

}  // namespace

XErrorGuard::XErrorGuard() {
    if (installs++ > 0) return;
    lost.store(false);
    firstCode.store(0);
    setHandler = findSetHandler();
    if (setHandler) previous = setHandler(noteError);
}

XErrorGuard::~XErrorGuard() {
    if (--installs > 0) return;
    if (setHandler) setHandler(previous);
    setHandler = nullptr;
    previous = nullptr;
    if (xlibHandle) dlclose(xlibHandle);
    xlibHandle = nullptr;
}

bool XErrorGuard::windowLost() const { return lost.load(); }

bool XErrorGuard::checkWindow(SDL_Window* window) const {
    if (!setHandler || !xlibHandle || !window || lost.load()) return lost.load();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
    using Sync = int (*)(Display*, Bool);
    static const auto getAttributes = reinterpret_cast<GetAttributes>(dlsym(xlibHandle, "XGetWindowAttributes"));
    static const auto sync = reinterpret_cast<Sync>(dlsym(xlibHandle, "XSync"));
    if (!getAttributes || !sync) return false;
    // A gone window answers with BadWindow, which the handler notes.
    XWindowAttributes attributes;
    getAttributes(info.info.x11.display, info.info.x11.window, &attributes);
    sync(info.info.x11.display, False);
    return lost.load();
}

int XErrorGuard::firstErrorCode() const { return firstCode.load(); }

}  // namespace ks
